/*
 * Checks that a button type number selects the picture shown on an attached control. The first
 * test runs several types through one command button, and the second shows that a check box can
 * carry such a picture as well. The theme icon name behind the picture is compared, not its
 * pixels.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "morrow/Buttons.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Dialog.h"
#include "ui/Form.h"
#include "ui/Pictures.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

TEST(ImageButtonTest, each_kind_gives_the_button_the_theme_picture_of_its_action) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kHelpDialog);
  ui::CommandButton& face = dialog.ItemAs<ui::CommandButton>(103);
  QwImageButton button;
  button.Attach(face);
  struct Case {
    int32_t kind;
    const char* icon;
  } cases[] = {{29, "zoom-in"}, {30, "zoom-out"}, {11, "list-add"},       {8, "list-remove"},
               {0, "go-up"},    {1, "go-down"},   {5, "format-text-bold"}};
  // One button goes through all the types, so each SetButtonType has to replace the picture left
  // by the one before.
  for (const Case& c : cases) {
    button.SetButtonType(c.kind);
    EXPECT_EQ(button.ButtonType(), c.kind);
    auto artwork = ui::FindPictureArtwork(face.Picture());
    ASSERT_TRUE(artwork) << c.kind;
    EXPECT_EQ(artwork->themeIcon, c.icon) << c.kind;
  }
  // A kind the library draws nothing for shows no picture.
  button.SetButtonType(27);
  EXPECT_FALSE(ui::FindPictureArtwork(face.Picture()));
}

TEST(ImageButtonTest, a_push_like_check_box_carries_the_picture_as_a_command_button_does) {
  ui::testing::ScopedToolkit toolkit;
  ui::Form form{"frmStyle"};
  ui::CheckBox face{form, "chkStrikethrough"};
  QwImageButton button;
  button.Attach(face);
  button.SetButtonType(31);
  // The check box is asked through NamedPicture, where the command button above is asked through
  // Picture.
  auto artwork = ui::FindPictureArtwork(face.NamedPicture());
  ASSERT_TRUE(artwork);
  EXPECT_EQ(artwork->themeIcon, "format-text-strikethrough");
}

}  // namespace
}  // namespace morrow
