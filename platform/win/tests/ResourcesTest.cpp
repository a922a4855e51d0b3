#include <gtest/gtest.h>

#include "win/Resources.h"
#include "win/testing/ScopedServices.h"

namespace {

TEST(ResourcesTest, SatelliteResourcesReplaceTheModulesForItsLanguage) {
  win::testing::ScopedServices services;
  win::RegisterResources("ResTestModule", 0,
                         {{{102, "Own", 100, 50, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}, {}});
  win::RegisterResources("ResResTestModule", 1031,
                         {{{102, "Eigen", 120, 50, 0, "MS Shell Dlg", 8, {}}}, {}, {}, {}, {}});

  win::HMODULE own = win::ResourceModuleFor("ResTestModule", "ResResTestModule");
  ASSERT_NE(win::FindDialog(own, 102), nullptr);
  EXPECT_EQ(win::FindDialog(own, 102)->caption, "Own");
  EXPECT_EQ(win::FindDialog(own, 103), nullptr);
  EXPECT_EQ(win::FindMenu(own, 102), nullptr);

  win::GetServices().uiLanguage = 1031;
  win::HMODULE german = win::ResourceModuleFor("ResTestModule", "ResResTestModule");
  ASSERT_NE(win::FindDialog(german, 102), nullptr);
  EXPECT_EQ(win::FindDialog(german, 102)->caption, "Eigen");
  EXPECT_EQ(win::FindDialog(nullptr, 102), nullptr);
}

TEST(ResourcesTest, DialogUnitsBecomePixelsByTheFontsAverageCharacter) {
  const win::RECT rect = win::MapDialogRect(7, 8, 301, 186);
  EXPECT_EQ(rect.left, 11);
  EXPECT_EQ(rect.top, 13);
  EXPECT_EQ(rect.right, 462);
  EXPECT_EQ(rect.bottom, 315);
}

}  // namespace
