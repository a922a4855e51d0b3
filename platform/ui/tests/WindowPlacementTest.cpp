// Message boxes and the password prompt open over their owner, as a modal form does: centred on
// it where the screen allows, always whole on the screen.
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/PasswordPrompt.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace window_placement {

class WindowPlacementTest : public UiTest {
 protected:
  // The rectangle, in pixels, where the password prompt opened.
  static win::RECT PromptPlace() {
    win::RECT placed;
    ui::Script().QueueAction("frmPassword", [&](ui::Form& form) {
      placed = ui::GetWindowRect(form.hWnd());
      dynamic_cast<ui::PasswordPrompt&>(form).cmdCancel.UserClick();
    });
    ui::AskPassword("Plexdesk", "Password:");
    return placed;
  }
  static win::RECT BoxPlace(ui::WindowHandle owner) {
    if (owner)
      ui::MessageBoxEx(owner, "Unable to open the dataset.", "Plexdesk", ui::vbExclamation, 0);
    else
      ui::MsgBox("Unable to open the dataset.", ui::vbExclamation, "Plexdesk");
    return ui::Records().messageBoxes.back().placed;
  }
};

TEST_F(WindowPlacementTest, boxes_and_the_password_prompt_open_over_their_owner_on_the_screen) {
  const win::RECT screen{0, 0, win::ScreenWidthTwips() / kPixel, win::ScreenHeightTwips() / kPixel};
  ui::Form main{"frmMain"};
  ui::Form other{"frmOther"};
  ui::CommandButton button{other, "cmdGo"};
  other.Move(100 * kPixel, 80 * kPixel, 300 * kPixel, 200 * kPixel);
  other.Show();
  enum class Asked { Box, BoxOfOwner, Prompt };
  const struct {
    const char* what;
    win::RECT owner;  // the active form's place; the owner given is `other`'s button
    Asked asked;
    bool centred;  // else kept on the screen, still over the owner
  } cases[] = {
      {"a box over the active form moved off centre", {300, 200, 700, 500}, Asked::Box, true},
      {"a box over the active form off the screen's edge",
       {820, 440, 1220, 740},
       Asked::Box,
       false},
      {"a box over the owner given", {820, 440, 1220, 740}, Asked::BoxOfOwner, true},
      {"the prompt over the active form moved off centre",
       {300, 200, 700, 500},
       Asked::Prompt,
       true},
      {"the prompt over the active form off the screen's edge",
       {820, 440, 1220, 740},
       Asked::Prompt,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    main.Move(c.owner.left * kPixel, c.owner.top * kPixel, (c.owner.right - c.owner.left) * kPixel,
              (c.owner.bottom - c.owner.top) * kPixel);
    main.Show();
    ASSERT_EQ(ui::App().ActiveForm(), &main);
    const win::RECT over = c.asked == Asked::BoxOfOwner ? ui::GetWindowRect(other.hWnd()) : c.owner;
    const win::RECT placed = c.asked == Asked::Prompt       ? PromptPlace()
                             : c.asked == Asked::BoxOfOwner ? BoxPlace(button.hWnd())
                                                            : BoxPlace(0);
    ASSERT_GT(placed.right - placed.left, 0);
    EXPECT_GE(placed.left, screen.left);
    EXPECT_GE(placed.top, screen.top);
    EXPECT_LE(placed.right, screen.right);
    EXPECT_LE(placed.bottom, screen.bottom);
    if (c.centred) {
      EXPECT_NEAR(placed.left + placed.right, over.left + over.right, 1);
      EXPECT_NEAR(placed.top + placed.bottom, over.top + over.bottom, 1);
    } else {
      EXPECT_GT(placed.right, over.left);
      EXPECT_GT(placed.bottom, over.top);
    }
  }
}

// With no window shown, a box opens in the screen's middle.
TEST_F(WindowPlacementTest, a_box_without_a_window_opens_in_the_screens_middle) {
  const win::RECT placed = BoxPlace(0);
  EXPECT_NEAR(placed.left + placed.right, win::ScreenWidthTwips() / kPixel, 1);
  EXPECT_NEAR(placed.top + placed.bottom, win::ScreenHeightTwips() / kPixel, 1);
}

}  // namespace window_placement
