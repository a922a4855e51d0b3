#include <gtest/gtest.h>

#include <memory>

#include "tavik/ControlEditStr.h"
#include "tavik/Theming.h"

namespace tavik {
namespace {

class TavikTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Theming().Clear();
    EditStrRecords().clear();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(TavikTest, theming_is_the_tests_setting_and_textures_are_recorded) {
  EXPECT_FALSE(IsAppThemed());
  Theming().appThemed = true;
  EXPECT_TRUE(IsAppThemed());
  EXPECT_EQ(EnableThemeDialogTexture(0x51, ETDT_ENABLETAB), S_OK);
  EXPECT_EQ(EnableThemeDialogTexture(0, ETDT_ENABLETAB), E_INVALIDARG);
  // Only the call with a real window is recorded, with ETDT_ENABLETAB stored as 6; the refused
  // call for window 0 adds nothing.
  EXPECT_EQ(Theming().dialogTextures, (std::vector<ThemeTextureCall>{{0x51, 6}}));
}

TEST_F(TavikTest, edit_string_objects_record_their_life) {
  auto first = std::make_unique<ControlEditStr>(0x10, 1);
  ControlEditStr second(0x20, 0);
  // Destroying the first object while the second lives must keep its record and change only the
  // alive mark.
  first.reset();
  ASSERT_EQ(EditStrRecords().size(), 2u);
  EXPECT_EQ(EditStrRecords()[0].window, 0x10);
  EXPECT_EQ(EditStrRecords()[0].flag, 1);
  EXPECT_FALSE(EditStrRecords()[0].alive);
  EXPECT_TRUE(EditStrRecords()[1].alive);
  EXPECT_EQ(second.Window(), 0x20);
}

}  // namespace
}  // namespace tavik
