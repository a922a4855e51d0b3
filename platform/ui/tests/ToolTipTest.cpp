/*
 * Checks which tooltip text shows as the mouse moves over the controls of test dialog 200. A tool
 * is either a whole window, identified by its handle, or a numbered rectangle inside one. The
 * tests add tools, move the mouse with MouseOver and read the result through ShownText, which
 * gives "(none)" when no tool is shown.
 */
#include "ui/ToolTip.h"

#include <string>

#include "TestDialogs.h"
#include "UiTest.h"
#include "ui/Dialog.h"
#include "ui/WindowServices.h"
#include "ui/WindowText.h"
#include "win/Screen.h"

namespace {

using namespace win;
using ui::testing::TestDialogModule;

std::string ShownText(const ui::ToolTip& tips) {
  return tips.ShownTool() ? tips.ShownTool()->text : "(none)";
}

class ToolTipTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog.Show();
  }
  // Moves the mouse over the control to the point in pixels.
  static void MouseOver(ui::Control& control, int x, int y) {
    // The point is turned from pixels into the twips that UserMouseMove takes. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_TRUE(control.UserMouseMove(0, 0, x * TwipsPerPixelX(), y * TwipsPerPixelY()));
  }

  // Declaration order counts: the dialog must exist before the tooltip and the control references
  // that are taken from it.
  ui::Dialog dialog{TestDialogModule(), 200, "Tips"};
  ui::ToolTip tips{dialog, "tips"};
  ui::Control& first = *dialog.Item(305);
  ui::Control& second = *dialog.Item(306);
  ui::Control& edit = *dialog.Item(301);
};

TEST_F(ToolTipTest, a_window_tool_shows_its_text_while_the_mouse_is_over_it) {
  // TTF_IDISHWND makes the window handle the tool's id, and TTF_SUBCLASS lets the tooltip watch
  // that window's mouse messages itself.
  const UINT flags = TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT;
  ASSERT_TRUE(tips.AddTool(first.hWnd(), "Bold", flags));
  ASSERT_TRUE(tips.AddTool(second.hWnd(), "Italic", flags));
  // A handle that belongs to no window is refused.
  EXPECT_FALSE(tips.AddTool(0x7FFFFFF0, "nowhere"));
  EXPECT_EQ(tips.GetText(second.hWnd()), "Italic");
  EXPECT_FALSE(tips.Visible());

  MouseOver(first, 3, 3);
  EXPECT_EQ(ShownText(tips), "Bold");
  EXPECT_NE(ui::WindowText(dialog).find("\"Bold\" shown"), std::string::npos);
  MouseOver(second, 3, 3);
  EXPECT_EQ(ShownText(tips), "Italic");
  MouseOver(edit, 3, 3);
  EXPECT_EQ(ShownText(tips), "(none)");
  EXPECT_FALSE(tips.Visible());

  // Tools are found again by the handle they were added with, so the new text shows at the next
  // hover and the deleted tool stays silent.
  tips.UpdateTipText("Underline", second.hWnd());
  tips.DelTool(first.hWnd());
  MouseOver(first, 3, 3);
  EXPECT_EQ(ShownText(tips), "(none)");
  MouseOver(second, 3, 3);
  EXPECT_EQ(ShownText(tips), "Underline");

  // Switching off hides the tip that is showing at that moment and keeps later mouse moves from
  // bringing one up.
  tips.Activate(false);
  EXPECT_EQ(ShownText(tips), "(none)");
  MouseOver(second, 3, 3);
  EXPECT_EQ(ShownText(tips), "(none)");
}

TEST_F(ToolTipTest, a_rectangle_tool_shows_only_inside_its_rectangle) {
  // The two rectangles meet at x = 20. The points at 5 and 25 fall in one each, and 50 lies past
  // both.
  ASSERT_TRUE(tips.AddTool(edit.hWnd(), 40005, RECT{0, 0, 20, 10}, "Move Layer Up"));
  ASSERT_TRUE(tips.AddTool(edit.hWnd(), 40006, RECT{20, 0, 40, 10}, "Move Layer Down"));
  EXPECT_FALSE(tips.AddTool(edit.hWnd(), 0, RECT{0, 0, 1, 1}, "no id"));
  MouseOver(edit, 5, 5);
  EXPECT_EQ(ShownText(tips), "Move Layer Up");
  MouseOver(edit, 25, 5);
  EXPECT_EQ(ShownText(tips), "Move Layer Down");
  MouseOver(edit, 50, 5);
  EXPECT_EQ(ShownText(tips), "(none)");
  // A tool without TTF_SUBCLASS does not see the window's mouse.
  ASSERT_TRUE(tips.AddTool(first.hWnd(), "relayed only", TTF_IDISHWND));
  MouseOver(first, 3, 3);
  EXPECT_EQ(ShownText(tips), "(none)");
}

}  // namespace
