// Mouse-leave tracking: one WM_MOUSELEAVE to the window that asked, when the mouse moves over
// another window.
#include "ui/MouseTracking.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

namespace mouse_tracking_test {
namespace {

class MouseTrackingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The two lists sit one above the other, each 100 pixels square and without overlap, so a move
    // over one is never a move over the other.
    form.Move(0, 0, 200 * kPixel, 200 * kPixel);
    tracked.Move(0, 0, 100 * kPixel, 100 * kPixel);
    other.Move(0, 100 * kPixel, 100 * kPixel, 100 * kPixel);
    tracked.OnMessage = [this](win::UINT message, win::WPARAM,
                               win::LPARAM) -> std::optional<win::LRESULT> {
      // Counts the message and returns no result, which leaves normal handling to go on.
      if (message == win::WM_MOUSELEAVE) ++leaves;
      return std::nullopt;
    };
    form.Show();
  }

  // Asks on behalf of the tracked list and passes on whether the request was accepted.
  bool Track(win::DWORD flags) {
    win::TRACKMOUSEEVENT request;
    request.dwFlags = flags;
    request.hwndTrack = tracked.hWnd();
    return ui::TrackMouseEvent(request);
  }

  ui::Form form{"frmMouse"};
  ui::ListBox tracked{form, "lstTracked"};
  ui::ListBox other{form, "lstOther"};
  int leaves = 0;
};

TEST_F(MouseTrackingTest, the_window_that_asked_hears_once_that_the_mouse_left) {
  ASSERT_TRUE(Track(win::TME_LEAVE));
  tracked.UserMouseMove(0, 0, 10 * kPixel, 10 * kPixel);
  EXPECT_EQ(leaves, 0);
  other.UserMouseMove(0, 0, 10 * kPixel, 10 * kPixel);
  EXPECT_EQ(leaves, 1);
  // Coming back and leaving again stays silent, because the notice used up the request and
  // entering does not renew it.
  tracked.UserMouseMove(0, 0, 10 * kPixel, 10 * kPixel);
  other.UserMouseMove(0, 0, 10 * kPixel, 10 * kPixel);
  EXPECT_EQ(leaves, 1);  // it did not ask again

  ASSERT_TRUE(Track(win::TME_LEAVE));
  // The cancel flag withdraws the request just made, so the next move elsewhere adds nothing to
  // the count.
  ASSERT_TRUE(Track(win::TME_LEAVE | win::TME_CANCEL));
  other.UserMouseMove(0, 0, 10 * kPixel, 10 * kPixel);
  EXPECT_EQ(leaves, 1);

  win::TRACKMOUSEEVENT nowhere;
  nowhere.dwFlags = win::TME_LEAVE;
  // A request that names no window is refused.
  nowhere.hwndTrack = 0;
  EXPECT_FALSE(ui::TrackMouseEvent(nowhere));
}

}  // namespace
}  // namespace mouse_tracking_test
