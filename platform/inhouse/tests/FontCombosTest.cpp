/*
 * Checks the two combos for font sizes and font names on controls of one test dialog. Both return
 * the list index of an entry, or -1 when it is refused or not found. Reading the selection returns
 * false when there is nothing usable, so callers must test the result before using the out value.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "morrow/FontSizesListCombo.h"
#include "morrow/FontsListCombo.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Text.h"

namespace morrow {
namespace {

class FontCombosTest : public ::testing::Test {
 protected:
  ui::testing::ScopedToolkit toolkit_;
  ui::Dialog dialog_{inhouse::testing::TestModule(), inhouse::testing::kPageDialog};
};

TEST_F(FontCombosTest, an_added_size_is_selectable_and_read_back) {
  QwFontSizesListCombo sizes;
  sizes.Attach(105, dialog_);
  sizes.SetFontFaceName("Arial");
  double size = -1;
  EXPECT_FALSE(sizes.GetSelectedSize(&size));
  const int32_t index = sizes.AddSize(2.5);
  ASSERT_GE(index, 0);
  EXPECT_EQ(sizes.Combo()->List(index), "2.5");
  // Adding a size that is already listed returns the existing index and makes no second entry.
  EXPECT_EQ(sizes.AddSize(2.5), index);
  sizes.Combo()->SetListIndex(index);
  ASSERT_TRUE(sizes.GetSelectedSize(&size));
  EXPECT_DOUBLE_EQ(size, 2.5);
  // Ascending: 2.5 stands before the default 8.
  EXPECT_EQ(sizes.Combo()->List(index + 1), "8");
}

TEST_F(FontCombosTest, sizes_keep_within_bounds_and_precision) {
  QwFontSizesListCombo sizes;
  sizes.Attach(105, dialog_);
  sizes.SetMinMaxSizes(0.01, 100);
  double minimum = 0, maximum = 0;
  sizes.GetMinMaxSizes(&minimum, &maximum);
  EXPECT_EQ(minimum, 0.01);
  EXPECT_EQ(maximum, 100);
  // Sizes outside the range of 0.01 to 100 are refused, not moved to the nearest bound.
  EXPECT_EQ(sizes.AddSize(150), -1);
  EXPECT_EQ(sizes.AddSize(0.001), -1);
  sizes.SetSizesPrecision(3);
  sizes.SetDefaultSizes(std::vector<double>{1, 2, 3});
  EXPECT_EQ(sizes.Combo()->ListCount(), 3);
  const int32_t index = sizes.AddSize(1.23456);
  // Three decimals are kept by rounding: 1.23456 becomes 1.235, where cutting would give 1.234.
  EXPECT_EQ(sizes.Combo()->List(index), "1.235");
  // Passing no list brings back the built-in sizes. The first is 8, so the smaller 1.235 is gone
  // too.
  sizes.SetDefaultSizes(std::nullopt);
  EXPECT_EQ(sizes.Combo()->List(0), "8");
}

TEST_F(FontCombosTest, a_typed_size_counts_when_nothing_is_selected) {
  QwFontSizesListCombo sizes;
  sizes.Attach(105, dialog_);
  // Text typed into the field stands in for a selection if it reads as a number; "big" doesn't.
  sizes.Combo()->SetText("13");
  double size = 0;
  ASSERT_TRUE(sizes.GetSelectedSize(&size));
  EXPECT_EQ(size, 13);
  sizes.Combo()->SetText("big");
  EXPECT_FALSE(sizes.GetSelectedSize(&size));
}

TEST_F(FontCombosTest, fonts_are_found_added_and_read_as_a_logical_font) {
  QwFontsListCombo fonts;
  fonts.Attach(106, dialog_);
  fonts.Init(1, 60);
  // The search ignores case, yet the logical font carries the name as listed, "MS Mincho", along
  // with that font's character set.
  const int32_t mincho = fonts.SelectFontByFaceName("ms mincho");
  ASSERT_GE(mincho, 0);
  win::LOGFONTW font;
  ASSERT_TRUE(fonts.GetSelectedFontLF(&font));
  EXPECT_EQ(win::ToUtf8(font.lfFaceName), "MS Mincho");
  EXPECT_EQ(font.lfCharSet, 128);

  EXPECT_EQ(fonts.SelectFontByFaceName("Ovra Cartography"), -1);
  const int32_t added = fonts.AddExternalFontFaceName("Ovra Cartography");
  ASSERT_GE(added, 0);
  EXPECT_EQ(fonts.Combo()->List(added), "Ovra Cartography");
  // Names are compared without case here too, so the second spelling finds the first entry, while
  // an empty name is refused.
  EXPECT_EQ(fonts.AddExternalFontFaceName("OVRA cartography"), added);
  EXPECT_EQ(fonts.AddExternalFontFaceName(""), -1);
  EXPECT_EQ(fonts.SelectFontByFaceName("Ovra Cartography"), added);
}

TEST_F(FontCombosTest, nothing_selected_gives_no_logical_font) {
  QwFontsListCombo fonts;
  fonts.Attach(106, dialog_);
  fonts.Init(1, 60);
  win::LOGFONTW font;
  EXPECT_FALSE(fonts.GetSelectedFontLF(&font));
}

}  // namespace
}  // namespace morrow
