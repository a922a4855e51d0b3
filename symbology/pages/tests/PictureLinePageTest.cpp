// The Picture Line page: the file dialog of its first activation, its warnings, the colour
// buttons and swap box that follow the picture, and writes that stop at the first failure.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PageTesting.h"
#include "PictureFiles.h"
#include "com/FailureInjection.h"
#include "display/Lines.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/PictureLoading.h"
#include "ui/UpDown.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace symbology::testing {
namespace picture_line_page_test {

namespace ids = picture_line_ids;

// Sixteen distinct greys, levels 0, 16 and so on up to 240, so i * 16 still fits a byte. Being
// distinct, they should give sixteen separate colour choices.
std::vector<win::RGBQUAD> GreyRamp() {
  std::vector<win::RGBQUAD> palette;
  for (int i = 0; i < 16; ++i) {
    const auto level = static_cast<win::BYTE>(i * 16);
    palette.push_back({level, level, level, 0});
  }
  return palette;
}

// Index x % 2 makes even columns black and odd ones white, so both palette entries occur in the
// picture.
std::vector<uint8_t> MonochromeBmp() {
  return BmpFile(8, 8, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}},
                 [](int32_t x, int32_t) { return x % 2; });
}

class PictureLinePageTest : public RealPageFixture<PictureLinePropertyPage> {
 protected:
  PictureLinePageTest() {
    line_ = NewDisplayObject<PictureLineSymbol>(display::PictureLineSymbolClass::kClsid);
  }
  // Injected failures are held outside the fixture, so they are cleared here or they could reach
  // the next test.
  ~PictureLinePageTest() override { com::testing::ClearFailures(); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteBytes(dir_.File(name), bytes);
  }
  // The answer is queued before the page opens, because the first activation of a page whose
  // symbol has no picture asks for a file at once.
  void OpenChoosing(std::optional<std::string> path) {
    ui::Script().QueueOpenFileAnswer(path);
    Open(line_);
  }
  // Replaces the picture of a page already open; the answer must again be waiting before the
  // click.
  void ChooseFile(std::optional<std::string> path) {
    ui::Script().QueueOpenFileAnswer(path);
    Click(ids::kPictureButton);
  }

  // Keeps the page's registry reads and writes, such as its last picture folder, away from the
  // user's own settings.
  win::testing::ScopedRegistryRoot registry_;
  win::testing::ScopedTempDir dir_;
  com::ComPtr<PictureLineSymbol> line_;
};

// 600 × 400 gives 240000 colours, far over 256, and the width alone passes 512. Both sentences
// must come in one box, the colour one first.
TEST_F(PictureLinePageTest, a_big_deep_bitmap_warns_once_and_is_taken_with_white_transparent) {
  // A colour other than white, so the white read back at the end can only come from loading the
  // picture.
  line_->SetTransparentColor(RgbColorOf(0xFF).Get());
  OpenChoosing(Write("photo.bmp", ManyColoredBmpFile(600, 400)));
  EXPECT_EQ(ui::Records().openFileDialogs.size(), 1u);
  // Stops the test here if no box was shown, since the next lines index the first record.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
            "The bitmap contains more then 256 colors, it will be sampled down to 256 colors.\n"
            "The bitmap's width or height is greater then 512 pixels.  Only the first 512 "
            "pixels of the width and height will be used.");
  EXPECT_EQ(ui::Records().messageBoxes[0].title, "Picture Line Symbol");
  com::ComPtr<IPictureDisp> picture;
  line_->Picture(picture.ReleaseAndGetAddressOf());
  EXPECT_TRUE(picture);
  com::ComPtr<IColor> transparent;
  line_->TransparentColor(transparent.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(transparent.Get()), 0xFFFFFF);
}

TEST_F(PictureLinePageTest, a_paletted_bitmap_offers_its_colours_and_a_monochrome_one_its_swap) {
  // The picture is 16 pixels wide and uses 16 entries, so each row holds the whole ramp.
  OpenChoosing(Write("grey.bmp", PalettedBmpFile(16, 4, GreyRamp(), 16)));
  EXPECT_EQ(dynamic_cast<PicturePage&>(Dialog()).TransparentButton().ColorChoices().size(), 16u);
  EXPECT_TRUE(Enabled(ids::kTransparentButton));
  EXPECT_TRUE(Enabled(ids::kTransparentLabel));
  EXPECT_FALSE(Enabled(ids::kSwapCheck));

  // The second picture goes through the button of the same page, which shows that the controls
  // change with each load and not only on opening.
  ChooseFile(Write("mono.bmp", MonochromeBmp()));
  EXPECT_FALSE(Enabled(ids::kTransparentButton));
  EXPECT_FALSE(Enabled(ids::kTransparentLabel));
  EXPECT_TRUE(Enabled(ids::kSwapCheck));
}

// The order of writing shows in the result: Width goes before the X scale and arrives, the Y scale
// comes after it and never does.
TEST_F(PictureLinePageTest, writing_stops_at_the_first_property_that_fails) {
  line_->SetYScale(2);
  OpenChoosing(Write("mono.bmp", MonochromeBmp()));
  // Injected once the page is open, so that loading the picture is not disturbed.
  com::testing::FailCall("PictureLineSymbol.SetXScale", E_FAIL, 1, -1);
  Retype(ids::kYScaleEdit, "5");
  Retype(ids::kWidthEdit, "3");
  double width = 0;
  double yScale = 0;
  line_->Width(&width);
  line_->YScale(&yScale);
  // Width 3 proves that writing did begin; without it an unchanged Y scale could also mean that
  // nothing was written at all.
  EXPECT_EQ(width, 3);
  EXPECT_EQ(yScale, 2);
}

TEST_F(PictureLinePageTest, the_hidden_rotate_flag_passes_through_and_fields_have_their_spins) {
  line_->SetRotate(VARIANT_TRUE);
  OpenChoosing(Write("mono.bmp", MonochromeBmp()));
  // The box is out of the user's sight but still carries the symbol's flag from reading to
  // writing.
  EXPECT_FALSE(Item<ui::Control>(ids::kRotateCheck).Visible());
  EXPECT_EQ(Item<ui::UpDown>(ids::kXScaleSpin).Upper(), 32767);
  // Editing one field writes the symbol without an Apply, so the flag is checked after a real
  // write.
  Retype(ids::kXScaleEdit, "4");
  double xScale = 0;
  line_->XScale(&xScale);
  EXPECT_EQ(xScale, 4);
  VARIANT_BOOL rotate = VARIANT_FALSE;
  line_->Rotate(&rotate);
  EXPECT_EQ(rotate, VARIANT_TRUE);
}

}  // namespace picture_line_page_test
}  // namespace symbology::testing
