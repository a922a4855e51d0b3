// WM_HELP and WM_CONTEXTMENU as the user raises them: F1, a context-help click and the right
// button; windows that leave them unanswered pass them to their parent.
#include <optional>
#include <vector>

#include "TestDialogs.h"
#include "UiTest.h"
#include "ui/Constants.h"
#include "ui/Dialog.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace {

using namespace win;
using ui::testing::TestDialogModule;

// One help or context-menu message as the recording window received it. controlId stays 0 for
// WM_CONTEXTMENU, which names a window but carries no control identifier.
struct HelpRequest {
  UINT message = 0;
  int controlId = 0;
  HWND window = 0;
  POINT mouse;  // in the window's client pixels
};

class ContextHelpTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Record(dialog);
    dialog.Show();
  }

  // Records the help requests that reach the window.
  void Record(ui::Control& window) {
    // Returning 1 answers the message, so it goes no further up; nullopt leaves all other messages
    // to their usual handling.
    window.OnMessage = [this](UINT message, WPARAM wParam,
                              LPARAM lParam) -> std::optional<LRESULT> {
      HelpRequest request{message, 0, 0, {}};
      if (message == WM_HELP) {
        // For WM_HELP, lParam points to a HELPINFO owned by the sender, so the fields are copied
        // out while the message is being handled.
        const auto& info = *reinterpret_cast<const HELPINFO*>(lParam);
        EXPECT_EQ(info.iContextType, HELPINFO_WINDOW);
        request.controlId = info.iCtrlId;
        request.window = info.hItemHandle;
        request.mouse = info.MousePos;
      } else if (message == WM_CONTEXTMENU) {
        request.window = static_cast<HWND>(wParam);
        // The two halves are signed 16-bit screen coordinates. Without the cast a point left of or
        // above the origin would turn large and positive: 0xFFFF has to read as -1.
        request.mouse = {static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                         static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))};
      } else {
        return std::nullopt;
      }
      // Both messages carry screen coordinates; converted to the named window's client pixels,
      // they compare directly with the point a test used.
      ui::ScreenToClient(request.window, &request.mouse);
      requests.push_back(request);
      return 1;
    };
  }

  // The mouse calls take twips, while the recorded points are in pixels.
  static int32_t X(int pixels) { return pixels * TwipsPerPixelX(); }
  static int32_t Y(int pixels) { return pixels * TwipsPerPixelY(); }

  ui::Dialog dialog{TestDialogModule(), 200, "Help"};
  // These refer to controls of the dialog, so they must be declared after it.
  ui::Control& edit = *dialog.Item(301);
  ui::Control& radio = *dialog.Item(305);
  std::vector<HelpRequest> requests;
};

// The edit leaves WM_HELP unanswered, so it climbs to the dialog, still naming the edit. The mouse
// is moved first because F1 carries the pointer's position, here 4, 3 in the edit.
TEST_F(ContextHelpTest, f1_asks_for_help_on_the_focused_control_where_the_mouse_is) {
  ASSERT_TRUE(edit.UserFocus());
  ASSERT_TRUE(edit.UserMouseMove(0, 0, X(4), Y(3)));
  ASSERT_TRUE(edit.UserPressKey(ui::vbKeyF1));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].message, WM_HELP);
  EXPECT_EQ(requests[0].controlId, 301);
  EXPECT_EQ(requests[0].window, edit.hWnd());
  EXPECT_EQ(requests[0].mouse.x, 4);
  EXPECT_EQ(requests[0].mouse.y, 3);

  // A control answering WM_HELP itself keeps it from the dialog.
  edit.OnMessage = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_HELP) return 1;
    return std::nullopt;
  };
  ASSERT_TRUE(edit.UserPressKey(ui::vbKeyF1));
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(ContextHelpTest, a_context_help_click_and_the_right_button_name_the_window_and_point) {
  ASSERT_TRUE(radio.UserHelpClick(X(7), Y(2)));
  // A left release asks for nothing; of the four actions only the help click and the right button
  // add a request.
  ASSERT_TRUE(radio.UserMouseUp(ui::vbLeftButton, 0, X(1), Y(1)));
  ASSERT_TRUE(radio.UserMouseDown(ui::vbRightButton, 0, X(9), Y(5)));
  ASSERT_TRUE(radio.UserMouseUp(ui::vbRightButton, 0, X(9), Y(5)));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].message, WM_HELP);
  EXPECT_EQ(requests[0].controlId, 305);
  EXPECT_EQ(requests[0].mouse.x, 7);
  EXPECT_EQ(requests[1].message, WM_CONTEXTMENU);
  EXPECT_EQ(requests[1].window, radio.hWnd());
  EXPECT_EQ(requests[1].mouse.x, 9);
  EXPECT_EQ(requests[1].mouse.y, 5);
}

// The request climbs two levels, from the control through the page to the dialog that records it.
// Its identifier and point remain those of the control.
TEST_F(ContextHelpTest, a_child_dialog_passes_help_to_its_parent_window) {
  ui::Dialog page(TestDialogModule(), 102, "Page");
  page.CreateChild(dialog.hWnd(), RECT{10, 10, 300, 200});
  ui::Control& limit = *page.Item(107);
  ASSERT_TRUE(limit.UserFocus());
  ASSERT_TRUE(limit.UserMouseMove(0, 0, X(2), Y(2)));
  ASSERT_TRUE(limit.UserPressKey(ui::vbKeyF1));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].controlId, 107);
  EXPECT_EQ(requests[0].mouse.x, 2);
  EXPECT_EQ(ui::GetParent(page.hWnd()), dialog.hWnd());
}

}  // namespace
