/*
 * Drives diagram view windows as a user would and checks both the status bar and the calls made on
 * the model. A mouse move turns the pixel position in the window into a point of the active view's
 * visible extent and writes both to the panels. Closing runs in two directions: a closed window
 * closes its view, and a view closed by the project unloads its window, with one Close call either
 * way. Windows are found through the application object's list of views, and the recorded model
 * calls show what a close did. Tests that take the global project away put it back before they use
 * it again.
 */
#include "mainwin/frmVXView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectWindowTest.h"
#include "com/FailureInjection.h"
#include "mainwin/VXO.h"
#include "schematic/CommandLog.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "win/Screen.h"

namespace designer {
namespace {

class frmVXViewTest : public testing::ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    OpenDiagram();
  }

  // Only the result code is checked, so the returned pointer may be null; the tests read that as
  // "no active view". The global project must be set, because it is called without a check.
  com::ComPtr<IVxDiagramView> ActiveView() {
    com::ComPtr<IVxDiagramView> view;
    EXPECT_TRUE(
        SUCCEEDED(Start::Program().g_oProject->ActiveDiagramView(view.ReleaseAndGetAddressOf())));
    return view;
  }
  // The window the application object made for the view of that name.
  frmVXView& Window(const std::string& viewName) {
    return *ApplicationObject()->mcolViews.Item(viewName).window;
  }
  // Opens a second diagram, "South", whose view "View2" becomes the active one.
  void OpenSouth() {
    // The editing calls belong to another interface of the same project object, so it is asked for
    // that first.
    auto edit = Start::Program().g_oProject.As<IVxProjectEdit>();
    com::ComPtr<IVxDiagramType> type;
    ASSERT_EQ(edit->CreateDiagramType("Feeders", nullptr, type.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(edit->CreateDiagram("South", type.Get()), S_OK);
    ASSERT_EQ(edit->OpenDiagram("South", nullptr), S_OK);
  }
  // Gives the window an inner area of `width` by `height` pixels.
  static void SizeInPixels(frmVXView& window, int32_t width, int32_t height) {
    const int32_t perPixelX = win::TwipsPerPixelX();
    const int32_t perPixelY = win::TwipsPerPixelY();
    // Move takes the outer size in twips, so the frame is kept and only the inner part exchanged.
    // With 15 twips per pixel, an outer width of 4000 and 200 inner pixels, the frame is 4000 -
    // 3000 = 1000, and 256 pixels need 1000 + 3840 = 4840.
    window.Move(0, 0, window.Width() - window.ScaleWidth() * perPixelX + width * perPixelX,
                window.Height() - window.ScaleHeight() * perPixelY + height * perPixelY);
    ASSERT_EQ(window.ScaleWidth(), width);
    ASSERT_EQ(window.ScaleHeight(), height);
  }
  std::string Panel(const char* key) { return main_->sbStatusBar.PanelList().Item(key).Text(); }
  void SetPanels(const std::string& text) {
    for (const char* key : {"ScreenCoordinates", "UserSpaceCoordinates"})
      main_->sbStatusBar.PanelList().Item(key).SetText(text);
  }
  std::vector<std::string> Closes() {
    std::vector<std::string> closes;
    // Matches at position 0 only, so a call that merely contains the text further on is not taken.
    // The view's name follows in the entry, as in "IVxDiagramView.Close View1".
    for (const std::string& call : schematic::RecordedCalls())
      if (call.rfind("IVxDiagramView.Close", 0) == 0) closes.push_back(call);
    return closes;
  }
};

TEST_F(frmVXViewTest, a_mouse_move_writes_screen_and_user_space_coordinates_of_the_active_view) {
  // The extent runs from 100 to 228 across and from 500 down to 372. Over 256 by 128 pixels that
  // is 0.5 units per pixel in X and 1 in Y, with Y falling as the mouse goes down: pixel (1, 1)
  // gives 100.5 and 499.
  schematic::SetVisibleExtent(ActiveView().Get(), 100, 500, 228, 372);
  frmVXView& window = Window("View1");
  SizeInPixels(window, 256, 128);
  struct Move {
    int32_t x;
    int32_t y;
    const char* screen;
    const char* userSpace;
  };
  for (const Move& move : {Move{0, 0, "Screen: X=0 / Y=0", "User Space: X=100 / Y=500"},
                           Move{256, 128, "Screen: X=256 / Y=128", "User Space: X=228 / Y=372"},
                           Move{1, 1, "Screen: X=1 / Y=1", "User Space: X=100.5 / Y=499"}}) {
    SCOPED_TRACE(move.screen);
    ASSERT_TRUE(window.UserMouseMove(0, 0, move.x, move.y));
    EXPECT_EQ(Panel("ScreenCoordinates"), move.screen);
    EXPECT_EQ(Panel("UserSpaceCoordinates"), move.userSpace);
  }
  // The numbers follow the user's locale, here one with a decimal comma. Pixel (1, 1) is used
  // again because its X has a fraction.
  services_->userLocale = 1031;
  ASSERT_TRUE(window.UserMouseMove(0, 0, 1, 1));
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "User Space: X=100,5 / Y=499");
}

TEST_F(frmVXViewTest, over_another_views_window_the_active_views_extent_counts) {
  OpenSouth();
  // South is open by now, so the extent is set on View2. The mouse moves over View1's window: its
  // pixel size is combined with the extent of the active view.
  schematic::SetVisibleExtent(ActiveView().Get(), 100, 500, 228, 372);
  frmVXView& north = Window("View1");
  SizeInPixels(north, 256, 128);
  ASSERT_TRUE(north.UserMouseMove(0, 0, 256, 128));
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "User Space: X=228 / Y=372");
}

TEST_F(frmVXViewTest, without_an_active_view_or_a_project_the_texts_stay) {
  frmVXView stray;
  stray.Show();
  SizeInPixels(stray, 256, 128);
  // The local pointer keeps the project alive while the global one is empty. It is restored below
  // because ActiveView calls through the global.
  const com::ComPtr<IVxProject> project = Start::Program().g_oProject;
  Start::Program().g_oProject.Reset();
  SetPanels("before");
  ASSERT_TRUE(stray.UserMouseMove(0, 0, 10, 10));
  EXPECT_EQ(Panel("ScreenCoordinates"), "before");
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "before");
  Start::Program().g_oProject = project;

  ASSERT_EQ(ActiveView()->Close(), S_OK);
  ASSERT_FALSE(ActiveView());
  // The project is back but has no active view, which is the second way to leave the panels alone.
  // They are filled anew so that this case stands by itself.
  SetPanels("before");
  ASSERT_TRUE(stray.UserMouseMove(0, 0, 10, 10));
  EXPECT_EQ(Panel("ScreenCoordinates"), "before");
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "before");
}

TEST_F(frmVXViewTest, what_cannot_be_worked_out_is_written_as_zero) {
  schematic::SetVisibleExtent(ActiveView().Get(), 100, 500, 228, 372);
  frmVXView& window = Window("View1");
  // An inner area of 0 by 0 pixels gives no scale to divide by, so user space is written as 0 and
  // not left at its old text.
  SizeInPixels(window, 0, 0);
  ASSERT_TRUE(window.UserMouseMove(0, 0, 0, 0));
  EXPECT_EQ(Panel("ScreenCoordinates"), "Screen: X=0 / Y=0");
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "User Space: X=0 / Y=0");

  SizeInPixels(window, 256, 128);
  // When the extent cannot be read, the screen position is still written, and only the user space
  // part falls back to 0.
  com::testing::FailCall("IVxDiagramView.VisibleExtent", E_FAIL);
  ASSERT_TRUE(window.UserMouseMove(0, 0, 1, 1));
  EXPECT_EQ(Panel("ScreenCoordinates"), "Screen: X=1 / Y=1");
  EXPECT_EQ(Panel("UserSpaceCoordinates"), "User Space: X=0 / Y=0");
}

TEST_F(frmVXViewTest, a_mouse_press_activates_the_window) {
  OpenSouth();
  frmVXView& north = Window("View1");
  // Shown last, so that View1's window is not already the active one and the press has something
  // to change.
  Window("View2").Show();
  ASSERT_TRUE(north.UserMouseDown(ui::vbLeftButton, 0, 5, 5));
  EXPECT_EQ(ui::App().ActiveForm(), &north);
}

TEST_F(frmVXViewTest, closing_the_active_views_window_closes_that_view_once) {
  frmVXView& window = Window("View1");
  Forget();
  ASSERT_TRUE(window.UserClose());
  EXPECT_FALSE(window.IsLoaded());
  // Closing the view would unload the window in its turn, as a later test shows; the single entry
  // proves that the two do not call each other again.
  EXPECT_EQ(Closes(), std::vector<std::string>{"IVxDiagramView.Close View1"});
  EXPECT_FALSE(ActiveView());
  EXPECT_EQ(ApplicationObject()->mcolViews.Count(), 0);
}

TEST_F(frmVXViewTest, a_window_captioned_with_the_active_views_name_closes_it) {
  frmVXView& window = Window("View1");
  // Here the caption is exactly the active view's name, and the result must be the same single
  // Close.
  window.SetCaption("View1");
  Forget();
  ASSERT_TRUE(window.UserClose());
  EXPECT_EQ(Closes(), std::vector<std::string>{"IVxDiagramView.Close View1"});
}

TEST_F(frmVXViewTest, another_views_window_closes_its_own_view_through_the_list) {
  // View2 is active now, so View1 cannot be reached as the active view. It must be found in the
  // list, and View2 with its window must remain.
  OpenSouth();
  frmVXView& north = Window("View1");
  Forget();
  ASSERT_TRUE(north.UserClose());
  EXPECT_EQ(Closes(), std::vector<std::string>{"IVxDiagramView.Close View1"});
  EXPECT_FALSE(north.IsLoaded());
  EXPECT_TRUE(Window("View2").IsLoaded());
  EXPECT_EQ(ApplicationObject()->mcolViews.Count(), 1);
}

TEST_F(frmVXViewTest, a_window_without_a_view_or_closed_by_the_project_makes_no_model_call) {
  // No matching view.
  frmVXView stray;
  stray.Show();
  stray.SetCaption("Stray");
  Forget();
  ASSERT_TRUE(stray.UserClose());
  EXPECT_FALSE(stray.IsLoaded());
  EXPECT_TRUE(Closes().empty());

  // Marked by the application object.
  frmVXView& window = Window("View1");
  // The flag says that the application object is unloading the window, so the window must leave
  // the view alone. The view is therefore still active afterwards.
  window.SetUnloadByVXO(true);
  ASSERT_TRUE(window.UserClose());
  EXPECT_TRUE(Closes().empty());
  EXPECT_TRUE(ActiveView());
}

TEST_F(frmVXViewTest, without_a_project_closing_makes_no_model_call) {
  frmVXView& window = Window("View1");
  const com::ComPtr<IVxProject> project = Start::Program().g_oProject;
  Start::Program().g_oProject.Reset();
  Forget();
  ASSERT_TRUE(window.UserClose());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_TRUE(Closes().empty());
  Start::Program().g_oProject = project;
}

TEST_F(frmVXViewTest, a_view_the_project_closes_unloads_its_window_without_a_second_close) {
  frmVXView& window = Window("View1");
  Forget();
  // The close starts at the model this time. The window must go as well, and its unload must not
  // add a second entry.
  ASSERT_EQ(ActiveView()->Close(), S_OK);
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Closes(), std::vector<std::string>{"IVxDiagramView.Close View1"});
}

TEST_F(frmVXViewTest, view_windows_carry_the_view_name) {
  auto view = OpenViewWindow("Feeders", "key-1");
  EXPECT_TRUE(view->IsLoaded());
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Caption(), "Feeders");
  // Caption and tag both take the view's name, not the key given as second argument.
  EXPECT_EQ(view->Tag(), "Feeders");
  EXPECT_FALSE(view->UnloadByVXO());
  view->Unload();
}

}  // namespace
}  // namespace designer
