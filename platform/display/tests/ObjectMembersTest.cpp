// The members every display object answers beside ObjectClone: the stream form, property
// transfer, the display name and the type identity, and the failure switch on members.
#include <gtest/gtest.h>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/MemoryStream.h"
#include "com/testing/CreateForTest.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"

namespace {

using com::testing::Create;

// Values are 0xBBGGRR, with red in the low byte: 0x0000FF is red and 0x00FF00 is green.
com::ComPtr<IColor> Color(LONG rgb) {
  com::ComPtr<IColor> color = Create<IColor>(display::RgbColor::kClsid);
  color->SetRGB(rgb);
  return color;
}

LONG RgbOf(IColor* color) {
  // Starting at -1 keeps a get that wrote nothing from passing for black, which is 0.
  LONG rgb = -1;
  EXPECT_EQ(color->RGB(&rgb), S_OK);
  return rgb;
}

// Compares by content through IClone, so two distinct objects with the same state count as equal.
// Both arguments must answer IClone, because the result of As is used without a check.
bool EqualAsClones(IUnknown* a, IUnknown* b) {
  VARIANT_BOOL equal = VARIANT_FALSE;
  EXPECT_EQ(com::ComPtr<IUnknown>(a).As<IClone>()->IsEqual(
                com::ComPtr<IUnknown>(b).As<IClone>().Get(), &equal),
            S_OK);
  return equal == VARIANT_TRUE;
}

// Saves `object` and loads the bytes into a new object of its class.
com::ComPtr<IUnknown> SavedAndLoaded(IUnknown* object, std::vector<uint8_t>* bytes = nullptr) {
  com::ComPtr<com::MemoryStream> stream;
  EXPECT_EQ(com::MakeObject(&stream), S_OK);
  com::ComPtr<IPersistStream> persist = com::ComPtr<IUnknown>(object).As<IPersistStream>();
  EXPECT_EQ(persist->Save(stream.Get(), true), S_OK);
  // Saving with the clear flag set must leave the object unmodified, and IsDirty reports that as
  // S_FALSE.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  CLSID clsid;
  // The class id is asked of the object because an IPersistStream's own Save does not write it.
  // The caller has to know which class to create before Load.
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  if (bytes) *bytes = stream->Bytes();
  // Loading uses a second stream built from the bytes, so the result does not depend on where the
  // save left the first stream's position.
  com::ComPtr<com::MemoryStream> reading;
  EXPECT_EQ(com::MakeObject(&reading, stream->Bytes()), S_OK);
  com::ComPtr<IPersistStream> loaded = Create<IPersistStream>(clsid);
  EXPECT_EQ(loaded->Load(reading.Get()), S_OK);
  return loaded;
}

TEST(ObjectMembersTest, saved_symbols_load_equal_with_sub_objects_fonts_and_pictures) {
  com::ComPtr<FillSymbol> fill = Create<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  com::ComPtr<ILineSymbol> outline;
  fill->Outline(outline.ReleaseAndGetAddressOf());
  // The width is set on the sub-object and the outline is not put back into the fill. The
  // comparison below then covers a nested object as well as the fill's own colour.
  outline->SetWidth(2.5);
  fill->SetColor(Color(0x123456).Get());
  EXPECT_TRUE(EqualAsClones(fill.Get(), SavedAndLoaded(fill.Get()).Get()));

  com::ComPtr<CharacterMarkerSymbol> character =
      Create<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
  character->SetCharacterIndex(90);
  com::ComPtr<IUnknown> loaded = SavedAndLoaded(character.Get());
  EXPECT_TRUE(EqualAsClones(character.Get(), loaded.Get()));
  // No font was set on this marker, so "Arial" is the one a new character marker starts with, and
  // it has to survive the round trip.
  com::ComPtr<IFontDisp> font;
  loaded.As<CharacterMarkerSymbol>()->Font(font.ReleaseAndGetAddressOf());
  com::Bstr name;
  font.As<IFont>()->get_Name(&name);
  EXPECT_EQ(name, "Arial");

  win::BitmapData bitmap;
  bitmap.width = 2;
  bitmap.height = 1;
  bitmap.bitsPerPixel = 24;
  // Two different pixels, red then blue, would show a swapped order or swapped colour channels
  // after loading. The vector holds width times height entries, here 2 x 1.
  bitmap.pixels = {win::RGB(255, 0, 0), win::RGB(0, 0, 255)};
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(bitmap);
  com::ComPtr<IPictureDisp> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     picture.ReleaseAndGetVoidAddress()),
            S_OK);
  com::ComPtr<PictureMarkerSymbol> pictureMarker =
      Create<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
  pictureMarker->SetPicture(picture.Get());
  loaded = SavedAndLoaded(pictureMarker.Get());
  com::ComPtr<IPictureDisp> loadedPicture;
  loaded.As<PictureMarkerSymbol>()->Picture(loadedPicture.ReleaseAndGetAddressOf());
  ASSERT_TRUE(loadedPicture);
  OLE_HANDLE handle = 0;
  loadedPicture.As<IPicture>()->get_Handle(&handle);
  // The loaded picture is checked through its bitmap handle, pixel by pixel, rather than through
  // IsEqual alone.
  const win::BitmapData* pixels = win::GetBitmapData(handle);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->pixels, bitmap.pixels);
  EXPECT_EQ(pixels->width, 2);
}

TEST(ObjectMembersTest, a_cut_stream_loads_nothing_and_keeps_the_object) {
  com::ComPtr<ILineSymbol> line = Create<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  line->SetWidth(4.0);
  std::vector<uint8_t> bytes;
  SavedAndLoaded(line.Get(), &bytes);
  // The cuts leave nothing, part of the four-byte count that opens a stream, half of the data, and
  // all but the last byte. The last case catches a loader that applies properties as it reads them
  // and notices the end too late.
  for (size_t cut : {size_t{0}, size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    com::ComPtr<com::MemoryStream> stream;
    ASSERT_EQ(com::MakeObject(&stream, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)),
              S_OK);
    com::ComPtr<ILineSymbol> target = Create<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
    EXPECT_TRUE(FAILED(target.As<IPersistStream>()->Load(stream.Get()))) << cut;
    double width = 0;
    target->Width(&width);
    // The saved line had width 4.0 and a new one has 1.0. Finding 1.0 after the failed load shows
    // that no value read before the cut reached the object.
    EXPECT_EQ(width, 1.0) << cut;
  }
}

// Stream forms written by hand, as a hostile style file or stored rule holds them.
class HostileStreamTest : public ::testing::Test {
 protected:
  // Appends the value's bytes as they lie in memory, so the type must be trivially copyable and
  // the caller must pass the exact width the stream uses, as in uint32_t{1}.
  template <class T>
  void Plain(const T& value) {
    const auto* at = reinterpret_cast<const uint8_t*>(&value);
    bytes_.insert(bytes_.end(), at, at + sizeof value);
  }
  // A text is its byte length in four bytes followed by the characters, with no terminator.
  // "Outline" takes 4 + 7 = 11 bytes.
  void Text(std::string_view text) {
    Plain(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  // One property of kind `kind` (the stream's numbering: 4 a sub-object, 6 a bitmap).
  void Property(std::string_view name, uint8_t kind) {
    // An object's data starts with its property count, so this helper opens an object that holds
    // exactly one property. The value itself must be appended by the caller straight afterwards.
    Plain(uint32_t{1});
    Text(name);
    Plain(kind);
  }
  // Returns Load's result untouched, so a test can expect either outcome. The bytes stay in the
  // fixture, and a test that loops over cases has to clear them itself.
  HRESULT LoadInto(const GUID& clsid) {
    com::ComPtr<com::MemoryStream> stream;
    EXPECT_EQ(com::MakeObject(&stream, bytes_), S_OK);
    return Create<IPersistStream>(clsid)->Load(stream.Get());
  }

  std::vector<uint8_t> bytes_;
};

TEST_F(HostileStreamTest, sub_objects_load_to_a_depth_and_no_deeper) {
  const GUID fill = display::SimpleFillSymbolClass::kClsid;
  const struct {
    int depth;
    bool loads;
  } cases[] = {{50, true}, {100'000, false}};
  for (const auto& c : cases) {
    bytes_.clear();
    // Each turn nests one more object: a count of 1, the name, the kind and the class id of the
    // sub-object, whose own data is what the next turn writes. That is 4 + 11 + 1 + 16 = 32 bytes
    // a level, so the refused case is only about 3.2 MB long and its size alone would not give it
    // away.
    for (int i = 0; i < c.depth; ++i) {
      Property("Outline", 4);
      Plain(fill);
    }
    // The innermost object has no properties, which closes the chain. Without this count even the
    // shallow case would end too early and fail for the wrong reason.
    Plain(uint32_t{0});
    EXPECT_EQ(SUCCEEDED(LoadInto(fill)), c.loads) << c.depth;
  }
}

TEST_F(HostileStreamTest, a_bitmap_is_refused_unless_its_pixels_follow) {
  // Each row defeats a different shortcut. 30000 x 30000 declares 0 pixels for 900 million places.
  // 2,000,000,000 squared does not fit in 32 bits. -2 x -2 gives 4, which agrees with the declared
  // count although both sides are negative. 8192 x 8192 is exactly 1 << 26, so sides and count
  // agree but no pixel data follows.
  const struct {
    LONG width, height;
    uint32_t pixels;
  } cases[] = {
      {30000, 30000, 0}, {2'000'000'000, 2'000'000'000, 4}, {-2, -2, 4}, {8192, 8192, 1u << 26}};
  for (const auto& c : cases) {
    bytes_.clear();
    Property("Picture", 6);
    Plain(c.width);
    Plain(c.height);
    Plain(uint16_t{32});
    Plain(uint32_t{0});
    Plain(c.pixels);
    EXPECT_TRUE(FAILED(LoadInto(display::PictureMarkerSymbolClass::kClsid))) << c.width;
  }
}

TEST(ObjectMembersTest, a_new_character_marker_takes_a_red_simple_markers_colour) {
  com::ComPtr<MarkerSymbol> red = Create<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  red->SetColor(Color(0x0000FF).Get());
  com::ComPtr<MarkerSymbol> character =
      Create<MarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);

  com::Variant value;
  // The argument is a sample that tells which kind of value is wanted. Its own colour, black, must
  // not come back: the marker answers with its red.
  ASSERT_EQ(red.As<PropertyTransfer>()->TransferValue(Color(0).Get(), &value), S_OK);
  ASSERT_EQ(character.As<PropertyTransfer>()->ApplyValue(value, 0), S_OK);
  com::ComPtr<IColor> taken, given;
  character->Color(taken.ReleaseAndGetAddressOf());
  red->Color(given.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(taken.Get()), 0x0000FF);
  // The two markers must not share one colour object, or recolouring one later would recolour the
  // other.
  EXPECT_FALSE(com::IsSameObject(taken.Get(), given.Get()));
}

TEST(ObjectMembersTest, transfer_of_lines_and_whole_symbols) {
  com::ComPtr<FillSymbol> fill = Create<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  com::ComPtr<ILineSymbol> sample = Create<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  com::ComPtr<ILineSymbol> outline;
  fill->Outline(outline.ReleaseAndGetAddressOf());
  // The fill hands out its live outline, not a copy. The 3.0 set here, with nothing put back, is
  // the width that comes out of the transfer below.
  outline->SetWidth(3.0);

  // A fill hands its outline for a line sample; a line hands itself.
  com::Variant value;
  ASSERT_EQ(fill.As<PropertyTransfer>()->TransferValue(sample.Get(), &value), S_OK);
  EXPECT_TRUE(EqualAsClones(value.punkVal.Get(), outline.Get()));
  // The transferred line equals the outline but is a separate object, so whoever receives it can
  // change it without touching the fill.
  EXPECT_FALSE(com::IsSameObject(value.punkVal.Get(), outline.Get()));
  com::ComPtr<ILineSymbol> line = Create<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  ASSERT_EQ(line.As<PropertyTransfer>()->ApplyValue(value, 0), S_OK);
  double width = 0;
  line->Width(&width);
  EXPECT_EQ(width, 3.0);

  // A marker has no line to hand; a colour given to a line is its colour.
  com::ComPtr<MarkerSymbol> marker = Create<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  // `value` still holds the outline from the earlier transfer. S_FALSE has to come with an emptied
  // variant, or a caller that tests only for failure would apply the old line.
  EXPECT_EQ(marker.As<PropertyTransfer>()->TransferValue(sample.Get(), &value), S_FALSE);
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_EQ(line.As<PropertyTransfer>()->ApplyValue(com::Variant(Color(0xFF00).Get()), 0), S_OK);
  com::ComPtr<IColor> color;
  line->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0xFF00);
  // ApplyValue goes by what the variant holds: a line hands over its state, a colour replaces the
  // colour, and a bare number such as 2.0 is refused because it does not say which property it is
  // for.
  EXPECT_EQ(line.As<PropertyTransfer>()->ApplyValue(com::Variant(2.0), 0), E_INVALIDARG);
}

TEST(ObjectMembersTest, display_name_and_type_identity) {
  com::ComPtr<ObjectDisplayName> named =
      Create<ObjectDisplayName>(display::SimpleLineSymbolClass::kClsid);
  com::Bstr name;
  ASSERT_EQ(named->DisplayName(&name), S_OK);
  EXPECT_EQ(name, "Simple Line Symbol");

  com::ComPtr<IUnknown> identity;
  // The identity is an object of its own that answers IUID, and its GUID is the class id of the
  // symbol. Two symbols can thus be compared by type without comparing their state.
  ASSERT_EQ(named.As<SymbolTypeIdentity>()->TypeIdentity(identity.ReleaseAndGetAddressOf()), S_OK);
  CLSID clsid;
  ASSERT_EQ(identity.As<IUID>()->Guid(&clsid, nullptr), S_OK);
  EXPECT_EQ(clsid, display::SimpleLineSymbolClass::kClsid);
}

TEST(ObjectMembersTest, the_failure_switch_fails_a_property_get_or_put_by_its_member) {
  com::ComPtr<ILineSymbol> line = Create<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  // The switch is keyed by interface and member name, not by object, and each entry here fails one
  // call. That is why the second Width call succeeds.
  com::testing::FailCall("ILineSymbol.SetWidth", E_ACCESSDENIED);
  EXPECT_EQ(line->SetWidth(5.0), E_ACCESSDENIED);
  com::testing::FailCall("ILineSymbol.Width", E_FAIL);
  double width = 0;
  EXPECT_EQ(line->Width(&width), E_FAIL);
  EXPECT_EQ(line->Width(&width), S_OK);
  // 1.0 is the width of a new line, so the refused SetWidth(5.0) stored nothing.
  EXPECT_EQ(width, 1.0);
  // Entries do not belong to this line object, so they are cleared here to keep an unused one from
  // failing a later test.
  com::testing::ClearFailures();
}

}  // namespace
