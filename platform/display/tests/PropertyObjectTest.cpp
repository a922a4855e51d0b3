/*
 * These tests check how objects built on PropertyObject store, clone, assign and compare their
 * named properties, using a small class defined here and the engine's colour class. The test class
 * puts a first value under each name in its constructor, and its getters and setters then work on
 * those same names. Clone and Assign must give the receiver sub-objects of its own. The tests show
 * this by changing one side and comparing both again, and by checking object identity.
 */
#include <gtest/gtest.h>

#include "CloneEquality.h"
#include "com/ClassRegistry.h"
#include "com/OleFont.h"
#include "display/RgbColor.h"

namespace {

using display::PropertyObject;

struct IOutlined : IUnknown {
  COM_INTERFACE_ID("{0B6F4E21-8C3D-4A55-B1E7-2F9A6D3C8E14}");
  virtual HRESULT Width(double* width) = 0;
  virtual HRESULT SetWidth(double width) = 0;
  virtual HRESULT Color(IColor** color) = 0;
  virtual HRESULT SetColor(IColor* color) = 0;
  virtual HRESULT Font(IFontDisp** font) = 0;
  virtual HRESULT SetFont(IFontDisp* font) = 0;
};

// A class of the engine with a value, a sub-object that clones and a font.
class Outlined : public PropertyObject<Outlined, IOutlined> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{0B6F4E22-8C3D-4A55-B1E7-2F9A6D3C8E14}");

  // Every property gets a first value here, under the exact name and type the accessors use later:
  // Width is read back as a double, so it is stored as 1.0 and not 1. Colour and font start as
  // null objects.
  Outlined() {
    Put("Width", 1.0);
    Put("Color", com::ComPtr<IUnknown>());
    Put("Font", com::ComPtr<IUnknown>());
  }
  HRESULT Width(double* width) override { return com::Out(width, Get<double>("Width")); }
  HRESULT SetWidth(double width) override {
    Put("Width", width);
    return S_OK;
  }
  // Object properties go through GetObject and PutObject rather than Get and Put, since the stored
  // value is an IUnknown and the caller wants a particular interface.
  HRESULT Color(IColor** color) override { return GetObject("Color", color); }
  HRESULT SetColor(IColor* color) override { return PutObject("Color", color); }
  HRESULT Font(IFontDisp** font) override { return GetObject("Font", font); }
  HRESULT SetFont(IFontDisp* font) override { return PutObject("Font", font); }
};

com::ComPtr<IColor> MakeColor(LONG rgb) {
  com::ComPtr<IColor> color;
  EXPECT_EQ(com::CreateObject(display::RgbColor::kClsid, &color), S_OK);
  // If creation fails the expectation is recorded and null is returned, so callers that use the
  // colour directly should assert on it first.
  if (color) color->SetRGB(rgb);
  return color;
}

com::ComPtr<IFontDisp> MakeFont(const char* name) {
  FONTDESC description;
  description.lpstrName = name;
  // CY counts in ten-thousandths, so 100000 is a size of 10 points.
  description.cySize = CY{100000};
  com::ComPtr<IFontDisp> font;
  EXPECT_EQ(OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress()),
            S_OK);
  return font;
}

TEST(PropertyObjectTest, rgb_color_is_created_by_its_class_and_keeps_24_bits) {
  // The top byte of 0x7F0000FF is dropped and 0xFF remains, so bits above the 24 colour bits
  // cannot make equal colours compare as different.
  com::ComPtr<IColor> color = MakeColor(0x7F0000FF);
  ASSERT_TRUE(color);
  LONG rgb = 0;
  ASSERT_EQ(color->RGB(&rgb), S_OK);
  EXPECT_EQ(rgb, 0xFF);
  com::ComPtr<IPersist> persist;
  ASSERT_EQ(color.As(&persist), S_OK);
  CLSID clsid;
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, display::RgbColor::kClsid);
  com::ComPtr<IClone> asClone;
  EXPECT_EQ(color.As(&asClone), S_OK);
}

TEST(PropertyObjectTest, clone_copies_sub_objects_as_new_objects) {
  com::ComPtr<Outlined> original;
  ASSERT_EQ(com::MakeObject(&original), S_OK);
  original->SetWidth(2.5);
  original->SetColor(MakeColor(0xFF).Get());
  original->SetFont(MakeFont("Arial").Get());

  com::ComPtr<IClone> copy;
  ASSERT_EQ(original->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  // Equality is checked before anything is changed. Otherwise the inequality seen later could come
  // from an incomplete clone instead of the edit.
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_TRUE);
  com::ComPtr<IOutlined> outlined;
  ASSERT_EQ(copy.As(&outlined), S_OK);
  com::ComPtr<IColor> copiedColor, originalColor;
  ASSERT_EQ(outlined->Color(copiedColor.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(original->Color(originalColor.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(com::IsSameObject(copiedColor.Get(), originalColor.Get()));

  // Changing the clone's colour or font leaves the original's.
  copiedColor->SetRGB(0xFF00);
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_FALSE);
  LONG rgb = 0;
  originalColor->RGB(&rgb);
  EXPECT_EQ(rgb, 0xFF);
  // Putting the old value back makes the two equal again, so the comparison goes by current
  // content and keeps no memory of a change. It also shows that `copiedColor` is the clone's live
  // sub-object.
  copiedColor->SetRGB(0xFF);
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_TRUE);
  com::ComPtr<IFontDisp> copiedFontDisp;
  ASSERT_EQ(outlined->Font(copiedFontDisp.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IFont> copiedFont;
  ASSERT_EQ(copiedFontDisp.As(&copiedFont), S_OK);
  // The font is a sub-object as well, but its name is changed through IFont, as IFontDisp is only
  // its dispatch side.
  copiedFont->put_Name("Courier New");
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_FALSE);
}

TEST(PropertyObjectTest,
     assign_takes_the_state_in_objects_of_its_own_and_onto_itself_changes_nothing) {
  com::ComPtr<Outlined> original, other;
  ASSERT_EQ(com::MakeObject(&original), S_OK);
  ASSERT_EQ(com::MakeObject(&other), S_OK);
  original->SetColor(MakeColor(0xFF).Get());
  // The two objects differ in width and colour before the assignment. Both fonts are left null, so
  // Assign and the comparison also have to cope with an empty object property.
  other->SetWidth(4.0);
  other->SetColor(MakeColor(0xFF00).Get());

  ASSERT_EQ(original->Assign(other.Get()), S_OK);
  double width = 0;
  original->Width(&width);
  EXPECT_EQ(width, 4.0);
  com::ComPtr<IColor> mine, theirs;
  original->Color(mine.ReleaseAndGetAddressOf());
  other->Color(theirs.ReleaseAndGetAddressOf());
  // The colours are equal in content but separate objects. Sharing one would let a later SetRGB on
  // either side show up in both.
  EXPECT_FALSE(com::IsSameObject(mine.Get(), theirs.Get()));
  EXPECT_EQ(Equal(original.Get(), other.Get()), VARIANT_TRUE);

  // Self-assignment must keep the very same sub-objects: `after` is compared by identity with
  // `mine`, so replacing the colour with an equal copy would fail here.
  ASSERT_EQ(original->Assign(original.Get()), S_OK);
  com::ComPtr<IColor> after;
  original->Color(after.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(after.Get(), mine.Get()));

  // Another class is refused and changes nothing.
  com::ComPtr<IColor> color = MakeColor(0xFF);
  com::ComPtr<IClone> colorClone;
  ASSERT_EQ(color.As(&colorClone), S_OK);
  EXPECT_EQ(original->Assign(colorClone.Get()), E_INVALIDARG);
  // Null and a foreign class give different codes, E_POINTER and E_INVALIDARG. The width read
  // afterwards is still 4.0, so neither refusal touched the state.
  EXPECT_EQ(original->Assign(nullptr), E_POINTER);
  EXPECT_EQ(Equal(original.Get(), colorClone.Get()), VARIANT_FALSE);
  original->Width(&width);
  EXPECT_EQ(width, 4.0);
}

}  // namespace
