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
    // The action has to be queued before AskPassword, which returns after the prompt closes. It
    // runs while the prompt is open, so it can store the place in this local and then click Cancel
    // to end the wait. A form of another type would make the cast throw.
    win::RECT placed;
    ui::Script().QueueAction("frmPassword", [&](ui::Form& form) {
      placed = ui::GetWindowRect(form.hWnd());
      dynamic_cast<ui::PasswordPrompt&>(form).cmdCancel.UserClick();
    });
    ui::AskPassword("Plexdesk", "Password:");
    return placed;
  }
  // Opens a message box and returns the place recorded for it. An owner of 0 takes the call that
  // names no owner, which leaves the choice to the active form; any other handle is passed on as
  // the owner.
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
  // In pixels this is 100,80 to 400,280, well away from every place the main form takes, so a box
  // centred on the wrong form would show up.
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
  // The main form is moved and shown again in every case and must be the active form, even where
  // the owner given is the button on the other form.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    main.Move(c.owner.left * kPixel, c.owner.top * kPixel, (c.owner.right - c.owner.left) * kPixel,
              (c.owner.bottom - c.owner.top) * kPixel);
    main.Show();
    ASSERT_EQ(ui::App().ActiveForm(), &main);
    // The owner passed is a button, but the box is expected over the whole form that holds it, so
    // that form's rectangle is the one to compare with.
    const win::RECT over = c.asked == Asked::BoxOfOwner ? ui::GetWindowRect(other.hWnd()) : c.owner;
    const win::RECT placed = c.asked == Asked::Prompt       ? PromptPlace()
                             : c.asked == Asked::BoxOfOwner ? BoxPlace(button.hWnd())
                                                            : BoxPlace(0);
    // An empty rectangle could pass the screen checks below, so a real width is required first.
    ASSERT_GT(placed.right - placed.left, 0);
    EXPECT_GE(placed.left, screen.left);
    EXPECT_GE(placed.top, screen.top);
    EXPECT_LE(placed.right, screen.right);
    EXPECT_LE(placed.bottom, screen.bottom);
    if (c.centred) {
      // The sum of two opposite edges is twice the centre, so no halving is needed, and a
      // tolerance of 1 allows for an odd size. Over an owner from 300 to 700, a box 201 wide at
      // 399 to 600 sums to 999 against 1000.
      EXPECT_NEAR(placed.left + placed.right, over.left + over.right, 1);
      EXPECT_NEAR(placed.top + placed.bottom, over.top + over.bottom, 1);
    } else {
      // Near the right and bottom edges the box is pushed left and up, so it is enough that it
      // still reaches past the owner's left and top edges.
      EXPECT_GT(placed.right, over.left);
      EXPECT_GT(placed.bottom, over.top);
    }
  }
}

// With no window shown, a box opens in the screen's middle.
TEST_F(WindowPlacementTest, a_box_without_a_window_opens_in_the_screens_middle) {
  const win::RECT placed = BoxPlace(0);
  // The screen starts at 0 here, so a centred box has edges that add up to the full width.
  EXPECT_NEAR(placed.left + placed.right, win::ScreenWidthTwips() / kPixel, 1);
  EXPECT_NEAR(placed.top + placed.bottom, win::ScreenHeightTwips() / kPixel, 1);
}

// The screen a display gives, of any size and with its origin anywhere (a panel above it): a form
// and a box open over their owner wherever it stands, whole on that screen.
TEST_F(WindowPlacementTest, forms_and_boxes_open_over_their_owner_whole_on_the_screen_given) {
  struct Screen {
    int left, top, width, height;
  };
  // The third screen starts at y = 28 and ends at 1080, which shows up code that takes the top to
  // be 0 or the height to be the bottom edge.
  const Screen screens[] = {{0, 0, 1024, 768}, {0, 0, 1600, 1000}, {0, 28, 1920, 1052}};
  const struct {
    const char* what;
    win::RECT owner;  // pixels
  } owners[] = {
      {"near the top left", {150, 150, 570, 450}},
      {"at the top, under a panel", {100, 0, 500, 200}},
      {"moved off the middle", {820, 440, 1240, 740}},
      {"at the bottom right", {1500, 900, 1900, 1060}},
  };
  // Smaller than every screen in the table, so the form can be whole on each of them without being
  // cut.
  constexpr win::LONG kWidth = 618, kHeight = 543;
  for (const Screen& shown : screens) {
    // The metrics are changed before this round's forms are made, so their placement sees the new
    // screen.
    win::ScreenMetrics& metrics = win::GetServices().screen;
    metrics.leftPixels = shown.left;
    metrics.topPixels = shown.top;
    metrics.widthPixels = shown.width;
    metrics.heightPixels = shown.height;
    const win::RECT screen{shown.left, shown.top, shown.left + shown.width,
                           shown.top + shown.height};
    for (const auto& o : owners) {
      SCOPED_TRACE(std::string(o.what) + " on " + std::to_string(shown.width) + "x" +
                   std::to_string(shown.height));
      ui::Form owner{"frmOwner"};
      owner.Move(o.owner.left * kPixel, o.owner.top * kPixel,
                 (o.owner.right - o.owner.left) * kPixel, (o.owner.bottom - o.owner.top) * kPixel);
      owner.Show();
      ui::Form form{"frmWizard"};
      form.Move(0, 0, kWidth * kPixel, kHeight * kPixel);
      // With this start-up position the form opens over the owner handed to Show, so the 0,0 set
      // by Move gives it its size but not its final place.
      form.SetStartUpPosition(1);
      form.Show(ui::vbModeless, &owner);
      const win::RECT placedForm{form.Left() / kPixel, form.Top() / kPixel,
                                 (form.Left() + form.Width()) / kPixel,
                                 (form.Top() + form.Height()) / kPixel};
      const win::RECT over = ui::GetWindowRect(owner.hWnd());
      const win::RECT placedBox = BoxPlace(owner.hWnd());
      for (const win::RECT& placed : {placedForm, placedBox}) {
        EXPECT_GE(placed.left, screen.left);
        EXPECT_GE(placed.top, screen.top);
        EXPECT_LE(placed.right, screen.right);
        EXPECT_LE(placed.bottom, screen.bottom);
        const int width = placed.right - placed.left, height = placed.bottom - placed.top;
        const int centreX = (over.left + over.right) / 2, centreY = (over.top + over.bottom) / 2;
        // Centring is demanded just where a centred window would be whole on the screen. The owner
        // at 820 to 1240 has its centre at 1030; the form's half width of 309 takes it to 1339,
        // which is too far on a screen 1024 wide but fits on one 1920 wide. Otherwise the screen
        // bounds above are the whole check.
        const bool fits =
            centreX - width / 2 >= screen.left && centreX + width / 2 <= screen.right &&
            centreY - height / 2 >= screen.top && centreY + height / 2 <= screen.bottom;
        if (fits) {
          EXPECT_NEAR(placed.left + placed.right, over.left + over.right, 1);
          EXPECT_NEAR(placed.top + placed.bottom, over.top + over.bottom, 1);
        }
      }
      // Both forms are unloaded, the owned one first, so that no window of this round is left to
      // act as owner in the next.
      form.Unload();
      owner.Unload();
    }
  }
}

// A place kept from another screen opens whole on this one; one that fits stays as it was.
TEST_F(WindowPlacementTest, a_kept_place_is_moved_and_cut_to_the_screen) {
  win::ScreenMetrics& metrics = win::GetServices().screen;
  // The usable area is now 0,28 to 1600,1000, as 28 + 972 = 1000; the expected places below follow
  // from it.
  metrics.topPixels = 28;
  metrics.widthPixels = 1600;
  metrics.heightPixels = 972;
  const auto twips = [](win::RECT r) {
    return win::RECT{r.left * kPixel, r.top * kPixel, r.right * kPixel, r.bottom * kPixel};
  };
  // A place that fits in size is moved and keeps its size: the one at 1400,900 measures 665 by
  // 653, so it goes to 1600 - 665 = 935 and 1000 - 653 = 347. The last one, 2000 by 1200, is
  // larger than the area and is cut to all of it.
  const struct {
    const char* what;
    win::RECT kept, placed;  // pixels
  } cases[] = {
      {"fits", {820, 440, 1330, 850}, {820, 440, 1330, 850}},
      {"stored at 1400,900 on a larger screen", {1400, 900, 2065, 1553}, {935, 347, 1600, 1000}},
      {"above and left of it", {-300, -50, 200, 400}, {0, 28, 500, 478}},
      {"larger than it", {100, 100, 2100, 1300}, {0, 28, 1600, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // KeptOnScreen takes and returns twips, so both sides are converted from the table's pixels.
    EXPECT_EQ(ui::KeptOnScreen(twips(c.kept)), twips(c.placed));
  }
}

}  // namespace window_placement
