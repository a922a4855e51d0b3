// Picture loading on the Picture Fill and Picture Marker pages (and the Picture Line page's
// warning rule): the start folder, the folder kept, the warnings, the colours a bitmap offers
// and the colour buttons and swap box that follow the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageTesting.h"
#include "PictureFiles.h"
#include "com/FailureInjection.h"
#include "display/Fills.h"
#include "display/HostApplication.h"
#include "display/Markers.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/PictureLoading.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/UpDown.h"
#include "win/ImageFiles.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace symbology::testing {
namespace picture_pages_test {

// The same key path is used under two roots: the current user's holds LastPictureDirectory, the
// local machine's holds StyleDir.
constexpr char kSettingsKey[] = "SoftWare\\Ovra\\Quillet\\Settings";
// Both warning texts are compared whole, so any change of wording or spacing on the page must be
// made here too.
constexpr char kWideWarning[] =
    "The bitmap's width or height is greater then 512 pixels.  Only the first 512 pixels of the "
    "width and height will be used.";
constexpr char kManyColorsWarning[] =
    "The bitmap contains more then 256 colors, it will be sampled down to 256 colors.";
// The status label's caption after a cancelled first dialog and after a failed load, even when the
// symbol still holds an earlier picture.
constexpr char kNoPicture[] = "No Picture Loaded.";

// RGBQUAD lists blue, green, red, so entry 5 is blue 80, green 5, red 250. All sixteen differ,
// entry 3 included after its replacement, because its green 0x34 is above the 0 to 15 of the
// others.
std::vector<win::RGBQUAD> SixteenColors() {
  std::vector<win::RGBQUAD> palette;
  for (int i = 0; i < 16; ++i)
    palette.push_back({static_cast<win::BYTE>(i * 16), static_cast<win::BYTE>(i),
                       static_cast<win::BYTE>(255 - i), 0});
  // Blue 0x56, green 0x34, red 0x12.
  palette[3] = {0x56, 0x34, 0x12, 0};
  return palette;
}

// Shared by the fill and marker pages. The base class depends on the template parameter, so its
// members need this-> in the methods below; the tests themselves derive from a concrete fixture
// and do not.
template <class PageClass>
class PicturePageFixture : public RealPageFixture<PageClass> {
 protected:
  // The host name and the injected failures are process-wide, and either would change what a
  // following test sees.
  ~PicturePageFixture() override {
    display::SetHostApplicationName("");
    com::testing::ClearFailures();
  }

  // The name may hold a subfolder, as in "pics/logo.bmp"; WriteBytes makes the folder first.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteBytes(dir_.File(name), bytes);
  }
  // Called by the tests that expect a folder to be kept, not by the fixture, because the page
  // stores nothing when the key is absent and one test relies on that.
  void MakeSettingsKey() { win::RegistryKey::Create(win::HKEY_CURRENT_USER, kSettingsKey); }
  // Creates the key under the given root when needed, so a test need not call MakeSettingsKey for
  // the local machine's root.
  void SetSetting(win::HKEY root, const char* name, const std::string& value) {
    win::RegistryKey::Create(root, kSettingsKey).SetString(name, value);
  }
  // Reads the registry afresh, so the answer is what the page stored and not what it holds in
  // memory.
  std::optional<std::string> LastFolder() {
    return win::RegistryKey::Open(win::HKEY_CURRENT_USER, kSettingsKey)
        .GetString("LastPictureDirectory");
  }
  // Opens the page on `symbol`, answering the file dialog of its first activation; `symbol`
  // then names the page's working copy.
  void OpenChoosing(IUnknown* symbol, std::optional<std::string> path) {
    // For tests that look only at the page and need nothing back from the symbol. The answer is
    // queued first because opening may show the dialog at once.
    ui::Script().QueueOpenFileAnswer(path);
    this->Open(symbol);
  }
  // Takes the pointer by reference, so that a test can go on reading through it what the page has
  // written.
  template <class I>
  void OpenChoosing(com::ComPtr<I>& symbol, std::optional<std::string> path) {
    ui::Script().QueueOpenFileAnswer(path);
    this->Open(symbol);
  }
  // The "Picture..." button, answered.
  void ChooseFile(int button, std::optional<std::string> path) {
    // The click runs the dialog to its end, so the answer has to be in the queue beforehand.
    ui::Script().QueueOpenFileAnswer(path);
    this->Click(button);
  }
  std::string LastDialogFolder() const {
    const auto& dialogs = ui::Records().openFileDialogs;
    return dialogs.empty() ? "<none>" : dialogs.back().request.initialDirectory;
  }
  // One title for each message box, in the order shown, so a comparison also checks how many boxes
  // there were.
  std::vector<std::string> WarningTitles() const {
    std::vector<std::string> titles;
    for (const auto& box : ui::Records().messageBoxes) titles.push_back(box.title);
    return titles;
  }

  // Isolates the two settings the page uses, the last folder and the style folder, from the real
  // registry.
  win::testing::ScopedRegistryRoot registry_;
  win::testing::ScopedTempDir dir_;
};

using PictureFillPageTest = PicturePageFixture<PictureFillPropertyPage>;
using PictureMarkerPageTest = PicturePageFixture<PictureMarkerPropertyPage>;

com::ComPtr<PictureFillSymbol> NewPictureFill() {
  return NewDisplayObject<PictureFillSymbol>(display::PictureFillSymbolClass::kClsid);
}

com::ComPtr<PictureMarkerSymbol> NewPictureMarker() {
  return NewDisplayObject<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
}

// First the last folder wins; then the loop takes it away in two ways and expects the Pictures
// folder below StyleDir.
TEST_F(PictureFillPageTest, the_dialog_starts_in_the_last_folder_else_in_the_style_pictures) {
  MakeSettingsKey();
  SetSetting(win::HKEY_CURRENT_USER, "LastPictureDirectory", dir_.File("last"));
  // A cancelled dialog is enough here, as only the request that the page made is examined.
  OpenChoosing(NewPictureFill().Get(), std::nullopt);
  EXPECT_EQ(LastDialogFolder(), dir_.File("last"));
  ASSERT_EQ(ui::Records().openFileDialogs.size(), 1u);
  EXPECT_EQ(ui::Records().openFileDialogs[0].request.flags, 0x21000);
  EXPECT_EQ(ui::Records().openFileDialogs[0].request.filters.size(), 2u);

  // With or without a closing slash, the style folder must give the same path, with a single slash
  // before Pictures.
  for (const std::string& styles : {dir_.File("st"), dir_.File("st") + "/"}) {
    // The empty string stands for a deleted value; the other is a stored value of 300 characters,
    // which the page must pass over as well.
    for (const std::string& last : {std::string(), std::string(300, 'x')}) {
      if (last.empty()) {
        // Deleting a value needs write access, so it is asked for here, unlike in LastFolder,
        // which only reads.
        win::RegistryKey::Open(win::HKEY_CURRENT_USER, kSettingsKey, win::KEY_ALL_ACCESS)
            .DeleteValue("LastPictureDirectory");
      } else {
        SetSetting(win::HKEY_CURRENT_USER, "LastPictureDirectory", last);
      }
      SetSetting(win::HKEY_LOCAL_MACHINE, "StyleDir", styles);
      // Cancelling stores no folder, so one pass of the loop leaves nothing behind for the next.
      ChooseFile(picture_fill_ids::kPictureButton, std::nullopt);
      // The message shows the style folder and the length of the last one, enough to tell the four
      // combinations apart.
      EXPECT_EQ(LastDialogFolder(), dir_.File("st") + "/Pictures") << styles << last.size();
    }
  }
}

// Three outcomes in turn: a load stores the folder, a cancelled dialog leaves it alone, and a file
// that cannot be read still stores its folder.
TEST_F(PictureFillPageTest, the_chosen_folder_is_kept_after_a_load_and_after_a_failed_one) {
  namespace ids = picture_fill_ids;
  MakeSettingsKey();
  const std::string logo = Write("pics/logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4));
  auto fill = NewPictureFill();
  OpenChoosing(fill, logo);
  EXPECT_EQ(LastFolder(), dir_.File("pics"));
  EXPECT_EQ(Item<ui::Label>(ids::kStatusLabel).Caption(), logo);
  com::ComPtr<IPictureDisp> first;
  fill->Picture(first.ReleaseAndGetAddressOf());
  // Without a first picture the identity check at the end would prove nothing, so the test stops
  // here.
  ASSERT_TRUE(first);

  // A marker value that no file choice could produce, so any write by the cancelled dialog would
  // show.
  SetSetting(win::HKEY_CURRENT_USER, "LastPictureDirectory", "unchanged");
  ChooseFile(ids::kPictureButton, std::nullopt);
  EXPECT_EQ(LastFolder(), "unchanged");

  // The file has the BMP signature but ends after three bytes, before its header is complete, so
  // the load fails on content and not on a missing file.
  const std::string broken = Write("other/broken.bmp", {'B', 'M', 0});
  ChooseFile(ids::kPictureButton, broken);
  EXPECT_EQ(Item<ui::Label>(ids::kStatusLabel).Caption(), kNoPicture);
  EXPECT_EQ(LastFolder(), dir_.File("other"));
  com::ComPtr<IPictureDisp> kept;
  fill->Picture(kept.ReleaseAndGetAddressOf());
  // The label says that nothing is loaded, yet the symbol keeps the very same picture object as
  // before.
  EXPECT_TRUE(com::IsSameObject(kept.Get(), first.Get()));
}

// MakeSettingsKey is left out on purpose: the page must not create the key itself, and the load
// must succeed all the same.
TEST_F(PictureFillPageTest, without_the_settings_key_nothing_is_kept) {
  const std::string logo = Write("pics/logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4));
  OpenChoosing(NewPictureFill().Get(), logo);
  EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CURRENT_USER, kSettingsKey));
  EXPECT_EQ(Item<ui::Label>(picture_fill_ids::kStatusLabel).Caption(), logo);
}

// The type must be recognised whatever the case of the extension, and a failed second load must
// leave the first picture in place.
TEST_F(PictureFillPageTest, capital_bmp_loads_as_a_bitmap_and_a_windows_metafile_fails) {
  auto fill = NewPictureFill();
  OpenChoosing(fill, Write("LOGO.BMP", PalettedBmpFile(8, 8, SixteenColors(), 4)));
  com::ComPtr<IPictureDisp> picture;
  fill->Picture(picture.ReleaseAndGetAddressOf());
  EXPECT_TRUE(KindOfPicture(picture.Get()).bitmap);

  // A metafile of the older kind is refused here, while the enhanced one is accepted in the tests
  // below.
  ChooseFile(picture_fill_ids::kPictureButton, Write("old.wmf", WindowsMetafile()));
  EXPECT_EQ(Item<ui::Label>(picture_fill_ids::kStatusLabel).Caption(), kNoPicture);
  com::ComPtr<IPictureDisp> kept;
  fill->Picture(kept.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(kept.Get(), picture.Get()));
}

// Each file is tried on the Fill page, then directly against the warning rules, then under two
// host names.
TEST_F(PictureFillPageTest, warnings_follow_each_pages_rule) {
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    std::string fillAndLine;
  };
  // When both apply they form one text, colours first, parted by a line break.
  const std::string both = std::string(kManyColorsWarning) + "\n" + kWideWarning;
  std::vector<Case> cases;
  // Only the size warning is due: 600 is over 512, and sixteen colours are well under 256.
  cases.push_back({"wide.bmp", PalettedBmpFile(600, 400, SixteenColors(), 16), kWideWarning});
  // Only the colour warning is due: 300 × 300 gives 90000 colours, and both sides are below 512.
  cases.push_back({"photo.bmp", ManyColoredBmpFile(300, 300), kManyColorsWarning});
  // 1000 × 1000 needs a million colours, which 24 bits can hold, and both sides are over 512.
  cases.push_back({"big.bmp", ManyColoredBmpFile(1000, 1000), both});
  for (const Case& c : cases) {
    const std::string path = Write(c.file, c.bytes);
    // Boxes from the previous case are still recorded and would spoil the comparison.
    ui::Records().messageBoxes.clear();
    OpenChoosing(NewPictureFill().Get(), path);
    // A list of one: even two warnings must arrive in a single box.
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.fillAndLine}) << c.file;
    EXPECT_EQ(WarningTitles(), std::vector<std::string>{"Picture Fill Symbol"}) << c.file;

    // Loaded separately to call the rule without a page. The handle belongs to the test, which
    // deletes it below.
    const win::HBITMAP bitmap = win::LoadImage(path);
    EXPECT_EQ(BitmapWarning(PictureWarnings::SizeAndDepth, bitmap), c.fillAndLine) << c.file;
    EXPECT_EQ(BitmapWarning(PictureWarnings::None, bitmap), "") << c.file;
    win::DeleteObject(bitmap);

    // Under this host name the Fill page stays silent, whatever the bitmap.
    display::SetHostApplicationName("Dunmere");
    ui::Records().messageBoxes.clear();
    OpenChoosing(NewPictureFill().Get(), path);
    EXPECT_TRUE(Warnings().empty()) << c.file;
    // The name is compared with regard to case: in small letters it no longer silences the page.
    // The records need no clearing, as the opening before added none.
    display::SetHostApplicationName("dunmere");
    OpenChoosing(NewPictureFill().Get(), path);
    EXPECT_EQ(Warnings().size(), 1u) << c.file;
    display::SetHostApplicationName("");
  }
  // The caption goes with the rule, so the rule for size and depth names the Line page.
  EXPECT_EQ(BitmapWarningCaption(PictureWarnings::SizeAndDepth), "Picture Line Symbol");
}

// At 1000 × 600 with 600000 colours this bitmap would break both limits of the Fill page, so
// silence here comes from the Marker page's own rule.
TEST_F(PictureMarkerPageTest, shows_no_warning) {
  ui::Records().messageBoxes.clear();
  OpenChoosing(NewPictureMarker().Get(), Write("big.bmp", ManyColoredBmpFile(1000, 600)));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(PictureFillPageTest, a_bitmap_offers_its_colours_and_the_transparent_colour_turns_white) {
  namespace ids = picture_fill_ids;
  auto fill = NewPictureFill();
  // Set to something other than white, so the change made by the load can be seen.
  fill->SetTransparentColor(RgbColorOf(0x0000FF).Get());
  OpenChoosing(fill, Write("paletted.bmp", PalettedBmpFile(16, 4, SixteenColors(), 16)));
  const std::vector<LONG>& choices =
      dynamic_cast<PicturePage&>(Dialog()).TransparentButton().ColorChoices();
  ASSERT_EQ(choices.size(), 16u);
  // Entry 3 in the order blue, green, red of a Windows colour value. Were red and blue exchanged,
  // it would be 0x123456 and not be found.
  EXPECT_NE(std::find(choices.begin(), choices.end(), 0x563412), choices.end());
  com::ComPtr<IColor> transparent;
  fill->TransparentColor(transparent.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(transparent.Get()), 0xFFFFFF);

  // Replacing the picture must also drop the old choices, as a monochrome bitmap offers none.
  ChooseFile(ids::kPictureButton,
             Write("mono.bmp", BmpFile(8, 8, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}},
                                       [](int32_t x, int32_t) { return x % 2; })));
  EXPECT_TRUE(dynamic_cast<PicturePage&>(Dialog()).TransparentButton().ColorChoices().empty());
}

// Swap is for monochrome bitmaps, the transparent colour for paletted ones, and a metafile has
// neither; no kind here enables both.
TEST_F(PictureFillPageTest, the_swap_box_and_the_transparent_colour_follow_the_picture_kind) {
  namespace ids = picture_fill_ids;
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    bool swap;
    bool transparent;
  };
  const std::vector<Case> cases = {
      {"mono.bmp",
       BmpFile(8, 8, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}},
               [](int32_t x, int32_t) { return x % 2; }),
       true, false},
      {"paletted.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4), false, true},
      {"drawing.emf", EnhancedMetafile(), false, false},
  };
  for (const Case& c : cases) {
    // A new symbol each time, because one that already has a picture would open no dialog and
    // never take the file.
    OpenChoosing(NewPictureFill().Get(), Write(c.file, c.bytes));
    EXPECT_EQ(Enabled(ids::kSwapCheck), c.swap) << c.file;
    EXPECT_EQ(Enabled(ids::kTransparentButton), c.transparent) << c.file;
    EXPECT_EQ(Enabled(ids::kTransparentLabel), c.transparent) << c.file;
  }
}

TEST_F(PictureFillPageTest, without_a_picture_a_cancelled_dialog_leaves_no_picture_loaded) {
  auto fill = NewPictureFill();
  OpenChoosing(fill, std::nullopt);
  EXPECT_EQ(ui::Records().openFileDialogs.size(), 1u);
  EXPECT_EQ(Item<ui::Label>(picture_fill_ids::kStatusLabel).Caption(), kNoPicture);
  // Cancelling changes nothing in the symbol, so the page must not ask to be applied.
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
}

// The first opening gives the symbol its picture; the second one is the case under test.
TEST_F(PictureFillPageTest, a_symbol_with_a_picture_opens_no_dialog_and_empties_the_label) {
  auto fill = NewPictureFill();
  OpenChoosing(fill, Write("logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4)));
  // Drops the dialog of the first opening, so the check below counts only the second.
  ui::Records().openFileDialogs.clear();
  OpenChoosing(fill, std::nullopt);
  EXPECT_TRUE(ui::Records().openFileDialogs.empty());
  // The label is empty rather than "No Picture Loaded.", since there is a picture but no file was
  // chosen for it.
  EXPECT_EQ(Item<ui::Label>(picture_fill_ids::kStatusLabel).Caption(), "");
}

// The fields keep the first symbol's values. The X scale stays at 2 although the second symbol
// could have supplied 7, because it is read after the angle, which fails.
TEST_F(PictureFillPageTest, reading_stops_at_the_first_property_that_fails) {
  namespace ids = picture_fill_ids;
  auto first = NewPictureFill();
  first->SetXScale(2);
  first->SetAngle(5);
  OpenChoosing(first, Write("logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4)));
  const auto second = NewPictureFill();
  second->SetXScale(7);
  second->SetAngle(9);
  // Injected after the setup of both symbols, so that only the page's reading of the second one
  // meets it.
  com::testing::FailCall("PictureFillSymbol.Angle", E_FAIL);
  // Give hands the second symbol to the page already open, and Activate makes the page read it.
  Give(second.Get());
  Activate();
  EXPECT_EQ(Edit(ids::kAngleEdit).Text(), "5.0000");
  EXPECT_EQ(Edit(ids::kXScaleEdit).Text(), "2.0000");
}

TEST_F(PictureMarkerPageTest, the_angle_spin_turns_by_ten_degrees) {
  namespace ids = picture_marker_ids;
  auto marker = NewPictureMarker();
  marker->SetAngle(12.7);
  OpenChoosing(marker, Write("logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4)));
  // One step up from 12.7 gives 22 and not 22.7: the fraction is dropped along with the turn by
  // ten.
  Item<ui::UpDown>(ids::kAngleSpin).UserSpin(1);
  double angle = 0;
  marker->Angle(&angle);
  EXPECT_EQ(angle, 22);
}

// The bitmap chosen afterwards shows that the colour button is enabled again on the same page and
// not lost for good.
TEST_F(PictureMarkerPageTest, a_metafile_disables_the_foreground_colour) {
  namespace ids = picture_marker_ids;
  auto marker = NewPictureMarker();
  marker->SetColor(RgbColorOf(0xFF).Get());
  OpenChoosing(marker, Write("drawing.emf", EnhancedMetafile()));
  EXPECT_FALSE(Enabled(ids::kForegroundButton));
  EXPECT_FALSE(Enabled(ids::kForegroundLabel));
  ChooseFile(ids::kPictureButton, Write("logo.bmp", PalettedBmpFile(8, 8, SixteenColors(), 4)));
  EXPECT_TRUE(Enabled(ids::kForegroundButton));
  EXPECT_TRUE(Enabled(ids::kTransparentButton));
  EXPECT_FALSE(Enabled(ids::kSwapCheck));
}

TEST_F(PictureMarkerPageTest, the_swap_box_writes_the_flag) {
  namespace ids = picture_marker_ids;
  auto marker = NewPictureMarker();
  OpenChoosing(marker, Write("mono.bmp", BmpFile(8, 8, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}},
                                                 [](int32_t x, int32_t) { return x % 2; })));
  // A click on a disabled box would test nothing, so the test ends here if the box is off.
  ASSERT_TRUE(Enabled(ids::kSwapCheck));
  Click(ids::kSwapCheck);
  // Starts as false, so true can only come from the symbol, which the click wrote without an
  // Apply.
  VARIANT_BOOL swap = VARIANT_FALSE;
  marker->Swap(&swap);
  EXPECT_EQ(swap, VARIANT_TRUE);
}

}  // namespace picture_pages_test
}  // namespace symbology::testing
