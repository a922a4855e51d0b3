/*
 * Checks that the unit combo keeps its list rows and unit codes in step, using combo 104 of the
 * shared page dialog. Init fills the list from the codes, and later calls work by code instead of
 * row.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "morrow/UnitCombo.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

TEST(UnitComboTest, lists_the_codes_in_order_and_selects_by_code) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kPageDialog);
  CUnitCombo units;
  units.Init(104, dialog, {2, 1, 8, 7});
  ASSERT_EQ(units.Combo()->ListCount(), 4);
  EXPECT_EQ(units.Combo()->List(0), "Points");
  EXPECT_EQ(units.Combo()->List(3), "Millimeters");
  // Init selects the first row, so the code is 2 before any choice is made.
  EXPECT_EQ(units.GetUnits(), 2);
  EXPECT_TRUE(units.SetUnits(8));
  EXPECT_EQ(units.Combo()->Text(), "Centimeters");
  EXPECT_EQ(units.GetUnits(), 8);
  // Code 3 is not in the list, so the call returns false and the selection stays at 8.
  EXPECT_FALSE(units.SetUnits(3));
  EXPECT_EQ(units.GetUnits(), 8);
}

}  // namespace
}  // namespace morrow
