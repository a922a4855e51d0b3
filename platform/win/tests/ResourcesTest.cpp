/*
 * Tests the lookup of dialogs by module and language, and the sizes of dialogs and text in pixels
 * and twips. Lookup first picks a module or its satellite by the user interface language and then
 * searches that module by number. Sizes depend on a text measuring hook that is shared by the
 * whole process, so a test that sets one must remove it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "win/Resources.h"
#include "win/ScreenFonts.h"
#include "win/testing/ScopedServices.h"

namespace {

TEST(ResourcesTest, SatelliteResourcesReplaceTheModulesForItsLanguage) {
  win::testing::ScopedServices services;
  win::RegisterResources("ResTestModule", 0,
                         {{{102, "Own", 100, 50, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}, {}});
  win::RegisterResources("ResResTestModule", 1031,
                         {{{102, "Eigen", 120, 50, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}, {}});

  // The language has not been set to the satellite's yet, so the module itself is chosen.
  win::HMODULE own = win::ResourceModuleFor("ResTestModule", "ResResTestModule");
  ASSERT_NE(win::FindDialog(own, 102), nullptr);
  EXPECT_EQ(win::FindDialog(own, 102)->caption, "Own");
  EXPECT_EQ(win::FindDialog(own, 103), nullptr);
  // Number 102 exists as a dialog only; menus are searched separately.
  EXPECT_EQ(win::FindMenu(own, 102), nullptr);

  // The satellite was registered for 1031, the Windows identifier for German, and is now
  // preferred.
  win::GetServices().uiLanguage = 1031;
  win::HMODULE german = win::ResourceModuleFor("ResTestModule", "ResResTestModule");
  ASSERT_NE(win::FindDialog(german, 102), nullptr);
  EXPECT_EQ(win::FindDialog(german, 102)->caption, "Eigen");
  EXPECT_EQ(win::FindDialog(nullptr, 102), nullptr);
}

TEST(ResourcesTest, DialogUnitsBecomePixelsByTheFontsAverageCharacter) {
  // Horizontal units are quarters and vertical units eighths of a character, here 6 by 13 pixels.
  // So 7 * 6 / 4 = 10.5 becomes 11, and the right edge is (7 + 301) * 6 / 4 = 462.
  const win::RECT rect = win::MapDialogRect(7, 8, 301, 186);
  EXPECT_EQ(rect.left, 11);
  EXPECT_EQ(rect.top, 13);
  EXPECT_EQ(rect.right, 462);
  EXPECT_EQ(rect.bottom, 315);
}

}  // namespace

namespace resources_test {

// A screen whose font draws every character 8 pixels wide and lines 16 high at 8 points, and
// twice that at 16 points; the hook goes with the test.
class WiderScreenFont : public ::testing::Test {
 protected:
  WiderScreenFont() {
    win::SetTextMeasureHook([](std::string_view line, const win::ScreenFont& font) {
      const win::LONG scale = font.points >= 16 ? 2 : 1;
      return std::optional<win::SIZE>(
          win::SIZE{static_cast<win::LONG>(line.size()) * 8 * scale, 16 * scale});
    });
  }
  // The hook would outlive the fixture and change the sizes in later tests.
  ~WiderScreenFont() override { win::SetTextMeasureHook(nullptr); }
  win::testing::ScopedServices services_;
};

TEST_F(WiderScreenFont, dialog_units_follow_the_dialog_font_the_screen_shows) {
  EXPECT_EQ(win::DialogBaseUnits("MS Shell Dlg", 8).cx, 8);
  EXPECT_EQ(win::DialogBaseUnits("MS Shell Dlg", 8).cy, 16);
  // With characters of 8 by 16 each unit is 2 pixels: the right edge is (7 + 301) * 2 = 616 and
  // the bottom (8 + 186) * 2 = 388.
  EXPECT_EQ(win::MapDialogRect(7, 8, 301, 186), (win::RECT{14, 16, 616, 388}));
  win::DialogTemplate large;
  large.fontSize = 16;
  // At 16 points the hook doubles both sizes, so each unit is 4 pixels.
  EXPECT_EQ(win::MapDialogRect(large, 7, 8, 301, 186), (win::RECT{28, 32, 1232, 776}));
}

TEST_F(WiderScreenFont, text_is_measured_as_the_screen_draws_it_line_by_line) {
  // Both kinds of line break count once, giving three lines. The widest has 6 characters, and the
  // carriage return adds nothing to the first.
  const win::TextExtent extent = win::MeasureText("abc\r\nabcdef\nx", 8);
  EXPECT_EQ(extent.widthTwips, 6 * 8 * win::TwipsPerPixelX());
  EXPECT_EQ(extent.heightTwips, 3 * 16 * win::TwipsPerPixelY());
}

TEST(ResourcesTest, without_a_screen_font_the_fixed_rule_measures) {
  win::testing::ScopedServices services;
  // An empty result means the hook cannot measure, and the sizes must then equal those without a
  // hook.
  win::SetTextMeasureHook(
      [](std::string_view, const win::ScreenFont&) { return std::optional<win::SIZE>(); });
  EXPECT_EQ(win::MapDialogRect(7, 8, 301, 186), (win::RECT{11, 13, 462, 315}));
  EXPECT_EQ(win::MeasureText("ab", 8).widthTwips, 160);
  win::SetTextMeasureHook(nullptr);
}

}  // namespace resources_test
