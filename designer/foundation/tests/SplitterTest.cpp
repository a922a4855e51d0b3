/*
 * Drives a Splitter through a form with simulated mouse input and resizes. Pressing the bar starts
 * a drag in which the form holds the mouse capture; moves place the bar within its limits, and the
 * release ends the drag and makes the form lay itself out once. Apart from drags, each form resize
 * stretches the bar along the tracked control, or along the form if there is none. Positions are
 * in twips, and the expected thickness of 60 is four pixels.
 */
#include "foundation/Splitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Screen.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

constexpr int32_t kBackColor = ui::vbButtonFace;
constexpr int32_t kHiliteColor = ui::vbButtonShadow;

// A borderless form 9000 × 6000 with a bar between two panes; it counts its own resizes.
struct PanesForm : ui::Form {
  PanesForm() : ui::Form("frmPanes") {
    SetBorderStyle(ui::vbBSNone);
    Move(0, 0, 9000, 6000);
    txtLeft.Move(120, 240, 3000, 5000);
    picBar.Move(3150, 0, 200, 100);
    // Installed after the form is placed, so that first Move cannot be counted.
    OnResize = [this] { ++resizes; };
    picBar.OnMouseDown = [this](int16_t, int16_t, int32_t, int32_t) {
      // The splitter is null until Bound has run and again after a reset, so a press on the bar
      // must check it.
      if (splitter) splitter->MouseDown();
    };
  }
  ui::TextBox txtLeft{*this, "txtLeft"};
  ui::PictureBox picBar{*this, "picBar"};
  // Declared after the controls, so it is destroyed before the bar it was bound to.
  std::unique_ptr<Splitter> splitter;
  int resizes = 0;
};

class SplitterTest : public ::testing::Test {
 protected:
  // A splitter bound to the shown form, a vertical bar following txtLeft unless said otherwise.
  Splitter& Bound(int32_t orientation = Splitter::kVertical, bool tracksTheText = true,
                  float moveOffset = 0) {
    form_.Show();
    form_.splitter = std::make_unique<Splitter>();
    form_.splitter->Initialize(form_.picBar, form_, orientation,
                               tracksTheText ? &form_.txtLeft : nullptr, moveOffset, kBackColor,
                               kHiliteColor);
    form_.splitter->SetMinBorder(600);
    form_.splitter->SetMaxBorder(2400);
    // Showing and binding may already have resized the form; from here on only the test's own
    // actions count.
    form_.resizes = 0;
    return *form_.splitter;
  }

  // The form is destroyed first, while the toolkit and the services are still there.
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  PanesForm form_;
};

TEST_F(SplitterTest, initialize_prepares_a_vertical_bar) {
  // Tab stop and visibility start opposite to the expected result, so the checks prove that
  // Initialize sets them.
  form_.picBar.SetTabStop(true);
  form_.picBar.SetVisible(false);
  Splitter& splitter = Bound();
  const ui::PictureBox& bar = form_.picBar;
  EXPECT_EQ(bar.Width(), 4 * win::TwipsPerPixelX());
  // Only the thickness is set at this point. The length keeps its old 100 until the form is
  // resized.
  EXPECT_EQ(bar.Height(), 100);
  EXPECT_EQ(bar.MousePointer(), ui::vbSizeWE);
  EXPECT_EQ(bar.BorderStyle(), 0);
  EXPECT_EQ(bar.BackColor(), kBackColor);
  EXPECT_FALSE(bar.TabStop());
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(splitter.TrackSizeObject(), &form_.txtLeft);

  // A new orientation sets thickness and pointer again for the other direction.
  splitter.SetOrientation(Splitter::kHorizontal);
  EXPECT_EQ(bar.Height(), 4 * win::TwipsPerPixelY());
  EXPECT_EQ(bar.MousePointer(), ui::vbSizeNS);
}

TEST_F(SplitterTest, a_bar_with_the_custom_pointer_keeps_it) {
  form_.picBar.SetMousePointer(ui::vbCustom);
  Splitter& splitter = Bound();
  splitter.SetOrientation(Splitter::kHorizontal);
  EXPECT_EQ(form_.picBar.MousePointer(), ui::vbCustom);
}

TEST_F(SplitterTest, without_a_tracked_object_the_bar_follows_the_form) {
  Splitter& splitter = Bound(Splitter::kHorizontal, false);
  EXPECT_EQ(splitter.TrackSizeObject(), &form_);
  form_.Move(0, 0, 7000, 5000);
  EXPECT_EQ(form_.picBar.Left(), 0);
  EXPECT_EQ(form_.picBar.Width(), 7000);
  EXPECT_EQ(form_.picBar.Height(), 60);
  // The form's own resize handler still runs, and just once: the splitter listens beside it and
  // does not replace it.
  EXPECT_EQ(form_.resizes, 1);

  splitter.SetOrientation(Splitter::kVertical);
  form_.Move(0, 0, 8000, 4000);
  EXPECT_EQ(form_.picBar.Top(), 0);
  EXPECT_EQ(form_.picBar.Height(), 4000);
}

// A vertical bar takes top and height from the tracked control, and a horizontal one takes left
// and width. Its position across that direction and its thickness of 60 stay as they were.
TEST_F(SplitterTest, a_resize_stretches_the_bar_along_the_tracked_control) {
  Bound();
  form_.txtLeft.Move(120, 300, 3000, 4400);
  form_.Move(0, 0, 8000, 5000);
  EXPECT_EQ(form_.picBar.Top(), 300);
  EXPECT_EQ(form_.picBar.Height(), 4400);
  EXPECT_EQ(form_.picBar.Left(), 3150);
  EXPECT_EQ(form_.picBar.Width(), 60);

  form_.splitter->SetOrientation(Splitter::kHorizontal);
  form_.Move(0, 0, 8000, 5500);
  EXPECT_EQ(form_.picBar.Left(), 120);
  EXPECT_EQ(form_.picBar.Width(), 3000);
}

TEST_F(SplitterTest, a_drag_holds_the_bar_between_its_limits_and_shows_when_it_is_outside) {
  Bound(Splitter::kVertical, true, 240);
  form_.picBar.SetMousePointer(ui::vbCustom);
  ASSERT_TRUE(form_.picBar.UserMouseDown(ui::vbLeftButton, 0, 30, 10));
  EXPECT_EQ(form_.picBar.BackColor(), kHiliteColor);
  EXPECT_EQ(ui::GetCapture(), form_.hWnd());

  // Limits: 60 + 600 and 9000 - 2400 - 2 × 60.
  struct Move {
    int32_t x;
    int32_t barLeft;
    int16_t pointer;
  };
  // The position is limited first and the offset of 240 subtracted afterwards: x 100 becomes 660
  // and puts the bar at 420. Both limits are inclusive, so 6480 is allowed and 6481 is not. Values
  // inside and outside alternate to show that the pointer is chosen anew at each move. Subtracting
  // 120 below turns x into a position within txtLeft, whose left edge is there.
  for (const Move& move : {Move{100, 660 - 240, ui::vbNoDrop}, Move{3000, 3000 - 240, ui::vbCustom},
                           Move{660, 660 - 240, ui::vbCustom}, Move{6481, 6480 - 240, ui::vbNoDrop},
                           Move{6480, 6480 - 240, ui::vbCustom}}) {
    SCOPED_TRACE(move.x);
    // The form holds the capture: a move over the tree reaches it in its own coordinates.
    ASSERT_TRUE(form_.txtLeft.UserMouseMove(ui::vbLeftButton, 0, move.x - 120, 17));
    EXPECT_EQ(form_.picBar.Left(), move.barLeft);
    EXPECT_EQ(ui::App().MousePointer(), move.pointer);
  }
  // Dragging moves only the bar; the form is laid out at the drop.
  EXPECT_EQ(form_.resizes, 0);
}

TEST_F(SplitterTest, the_drop_releases_the_mouse_and_has_the_form_lay_itself_out) {
  Bound();
  form_.splitter->MouseDown();
  // 100 lies below the low limit of 660, so the drag is showing the no-drop pointer when the
  // button is released. The drop goes by its own position, 4000, and must restore the pointer.
  ASSERT_TRUE(form_.UserMouseMove(ui::vbLeftButton, 0, 100, 50));
  ASSERT_TRUE(form_.UserMouseUp(ui::vbLeftButton, 0, 4000, 50));
  EXPECT_EQ(ui::GetCapture(), 0);
  EXPECT_EQ(form_.picBar.Left(), 4000);
  EXPECT_EQ(form_.picBar.BackColor(), kBackColor);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
  EXPECT_EQ(form_.resizes, 1);
  // The size message stretched the bar too.
  EXPECT_EQ(form_.picBar.Top(), 240);
  EXPECT_EQ(form_.picBar.Height(), 5000);

  // Over: moves and releases change nothing.
  ASSERT_TRUE(form_.UserMouseMove(ui::vbLeftButton, 0, 5000, 50));
  ASSERT_TRUE(form_.UserMouseUp(ui::vbLeftButton, 0, 5000, 50));
  EXPECT_EQ(form_.picBar.Left(), 4000);
  EXPECT_EQ(form_.resizes, 1);
}

// A form 2000 high makes the high limit -520, below the low one of 660. The high limit wins, so
// even a move to 700, above both, puts the bar at -520 and counts as outside.
TEST_F(SplitterTest, when_the_limits_cross_the_bar_goes_to_the_high_one) {
  Bound(Splitter::kHorizontal);
  form_.Move(0, 0, 9000, 2000);
  form_.splitter->MouseDown();
  // Low 60 + 600, high 2000 - 2400 - 2 × 60.
  ASSERT_TRUE(form_.UserMouseMove(ui::vbLeftButton, 0, 10, 700));
  EXPECT_EQ(form_.picBar.Top(), -520);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbNoDrop);
}

TEST_F(SplitterTest, moves_without_a_drag_change_nothing) {
  Bound();
  // Gives the pointer a known start, so the check below shows that the moves left it alone.
  ui::App().SetMousePointer(ui::vbDefault);
  ASSERT_TRUE(form_.UserMouseMove(ui::vbLeftButton, 0, 100, 50));
  ASSERT_TRUE(form_.UserMouseUp(ui::vbLeftButton, 0, 100, 50));
  EXPECT_EQ(form_.picBar.Left(), 3150);
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
  EXPECT_EQ(form_.resizes, 0);
}

TEST_F(SplitterTest, two_bars_each_answer_their_own_drag_and_a_released_one_leaves_the_form_alone) {
  Bound();
  ui::PictureBox otherBar{form_, "picOtherBar"};
  otherBar.Move(6000, 0, 60, 100);
  auto other = std::make_unique<Splitter>();
  // No tracked object is passed, so this bar follows the form's height while the first follows
  // txtLeft.
  other->Initialize(otherBar, form_, Splitter::kVertical, nullptr, 0, kBackColor, kHiliteColor);

  other->MouseDown();
  ASSERT_TRUE(form_.UserMouseUp(ui::vbLeftButton, 0, 5000, 50));
  EXPECT_EQ(otherBar.Left(), 5000);
  EXPECT_EQ(form_.picBar.Left(), 3150);
  EXPECT_EQ(form_.resizes, 1);

  // The first splitter goes while the second's listener sits in front of it.
  form_.splitter.reset();
  // The drop above left the first bar 5000 high. Were its splitter still listening, the next
  // resize would shrink it to 3000.
  form_.txtLeft.SetHeight(3000);
  form_.Move(0, 0, 8000, 5000);
  EXPECT_EQ(form_.resizes, 2);
  EXPECT_EQ(otherBar.Height(), 5000);
  EXPECT_EQ(form_.picBar.Height(), 5000);

  other.reset();
  form_.Move(0, 0, 8000, 4000);
  EXPECT_EQ(form_.resizes, 3);
  // With both splitters gone the bar keeps 5000 though the form is now 4000 high, and the form's
  // own handler has still counted every resize.
  EXPECT_EQ(otherBar.Height(), 5000);
}

}  // namespace
}  // namespace designer
