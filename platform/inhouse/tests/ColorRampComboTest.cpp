#include <gtest/gtest.h>

#include "TestResources.h"
#include "com/ClassRegistry.h"
#include "display/RgbColor.h"
#include "morrow/ColorRampCombo.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

TEST(ColorRampComboTest, entries_keep_their_ramps_in_order_until_reset) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kPageDialog);
  CColorRampCombo ramps(false);
  EXPECT_EQ(ramps.AddRamp("none", nullptr), -1);
  ramps.Attach(106, dialog);
  // Any object stands for a ramp here: the list only holds it.
  com::ComPtr<display::RgbColor> made[2];
  com::MakeObject(&made[0]);
  com::MakeObject(&made[1]);
  IUnknown* first = static_cast<IColor*>(made[0].Get());
  IUnknown* second = static_cast<IColor*>(made[1].Get());
  EXPECT_EQ(ramps.AddRamp("", first), 0);
  EXPECT_EQ(ramps.AddRamp("Blues", second), 1);
  EXPECT_EQ(ramps.Combo()->List(1), "Blues");
  EXPECT_TRUE(com::IsSameObject(ramps.GetRamp(1).Get(), second));
  EXPECT_FALSE(ramps.GetRamp(2));
  EXPECT_FALSE(ramps.GetRamp(-1));
  ramps.ResetContent();
  EXPECT_EQ(ramps.Count(), 0);
  EXPECT_EQ(ramps.Combo()->ListCount(), 0);
}

}  // namespace
}  // namespace morrow
