/*
 * Runs SubClass against real list windows and checks what it hooks, what it raises and when it
 * lets go. A test attaches it to a list's handle and compares the calls kept in ui::Records() with
 * those CallsFor builds. It then scrolls the list as a user would and looks at the events the
 * fixture's handlers noted. TakeCalls empties the record, so each comparison covers only the steps
 * since the last look.
 */
#include "foundation/SubClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Recorder.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/ErrorCodes.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

using Call = ui::SubclassCall;
using Kind = ui::SubclassCall::Kind;

// The order counts, because the vectors are compared element by element: destroy, horizontal
// scroll, vertical scroll, both when attaching and when detaching.
std::vector<Call> CallsFor(Kind kind, win::HWND window) {
  return {{kind, window, win::WM_DESTROY},
          {kind, window, win::WM_HSCROLL},
          {kind, window, win::WM_VSCROLL}};
}

// A form with two lists too small for their rows and columns, so that both scroll both ways.
struct ListsForm : ui::Form {
  ListsForm() : ui::Form("frmLists") {
    for (ui::ListView* list : {&lvwFirst, &lvwSecond}) {
      // The height leaves room for three of the ten rows, and the width of 1500 is less than the
      // 2400 of the two columns.
      list->Move(
          0, 0, 1500,
          2 * ui::ListView::kBorder + ui::ListView::kHeaderHeight + 3 * ui::ListView::kRowHeight);
      list->Columns().Add(0, "Name", "Name", 1200);
      list->Columns().Add(0, "Kind", "Kind", 1200);
      for (int row = 1; row <= 10; ++row) list->Items().Add(0, "", "Row " + std::to_string(row));
    }
  }
  // Member initialisers run before the constructor's body, so both lists exist when the loop there
  // fills them.
  ui::ListView lvwFirst{*this, "lvwFirst"};
  ui::ListView lvwSecond{*this, "lvwSecond"};
};

class SubClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<ListsForm>();
    form_->Show();
    subClass_ = std::make_unique<SubClass>();
    subClass_->HScroll = [this] { events_.push_back("HScroll"); };
    subClass_->VScroll = [this] { events_.push_back("VScroll"); };
  }
  // The calls recorded since the last look.
  std::vector<Call> TakeCalls() { return std::exchange(ui::Records().subclassCalls, {}); }

  // Members are destroyed in reverse order: the SubClass goes before the form whose window it may
  // still hook, and both go before the toolkit and the services.
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  std::unique_ptr<ListsForm> form_;
  std::unique_ptr<SubClass> subClass_;
  std::vector<std::string> events_;
};

TEST_F(SubClassTest, attach_hooks_destroy_and_both_scrolls_and_the_list_still_scrolls) {
  const win::HWND list = form_->lvwFirst.hWnd();
  subClass_->Attach(list);
  EXPECT_EQ(TakeCalls(), CallsFor(Kind::Attach, list));
  EXPECT_EQ(subClass_->hWnd(), list);

  // One scroll raises one event and still moves the list, so the hook passes the message on to the
  // window.
  ASSERT_TRUE(form_->lvwFirst.UserScroll(1));
  EXPECT_EQ(events_, std::vector<std::string>{"VScroll"});
  EXPECT_EQ(form_->lvwFirst.TopIndex(), 1);

  ASSERT_TRUE(form_->lvwFirst.UserScrollHorizontal(300));
  EXPECT_EQ(events_, (std::vector<std::string>{"VScroll", "HScroll"}));
  EXPECT_EQ(form_->lvwFirst.ScrollLeft(), 300);
}

TEST_F(SubClassTest, attaching_a_second_window_detaches_the_first) {
  const win::HWND first = form_->lvwFirst.hWnd();
  const win::HWND second = form_->lvwSecond.hWnd();
  subClass_->Attach(first);
  // Drops the calls of the first Attach, so that the comparison below starts at the second.
  TakeCalls();
  subClass_->Attach(second);
  // The three detach calls for the old window must come before the three attach calls for the new
  // one.
  std::vector<Call> expected = CallsFor(Kind::Detach, first);
  for (const Call& call : CallsFor(Kind::Attach, second)) expected.push_back(call);
  EXPECT_EQ(TakeCalls(), expected);

  // The first list still scrolls but no longer raises anything.
  ASSERT_TRUE(form_->lvwFirst.UserScroll(2));
  ASSERT_TRUE(form_->lvwFirst.UserScrollHorizontal(100));
  EXPECT_TRUE(events_.empty());
  ASSERT_TRUE(form_->lvwSecond.UserScroll(2));
  EXPECT_EQ(events_, std::vector<std::string>{"VScroll"});
}

TEST_F(SubClassTest, detach_twice_detaches_once) {
  const win::HWND list = form_->lvwFirst.hWnd();
  subClass_->Attach(list);
  TakeCalls();
  subClass_->Detach();
  // No window is held by now, so this adds no calls and the record keeps a single set of three.
  subClass_->Detach();
  EXPECT_EQ(TakeCalls(), CallsFor(Kind::Detach, list));
  EXPECT_EQ(subClass_->hWnd(), 0);
  ASSERT_TRUE(form_->lvwFirst.UserScroll(1));
  EXPECT_TRUE(events_.empty());
}

TEST_F(SubClassTest, a_destroyed_window_detaches_and_release_then_calls_nothing) {
  const win::HWND list = form_->lvwFirst.hWnd();
  subClass_->Attach(list);
  TakeCalls();
  // Unloading destroys the list while it is still hooked; the SubClass must let go by itself and
  // read 0 as its handle.
  ASSERT_TRUE(form_->Unload());
  EXPECT_EQ(subClass_->hWnd(), 0);
  EXPECT_EQ(TakeCalls(), CallsFor(Kind::Detach, list));
  subClass_.reset();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(SubClassTest, release_detaches) {
  const win::HWND list = form_->lvwFirst.hWnd();
  subClass_->Attach(list);
  TakeCalls();
  // Here the window outlives the SubClass, so releasing it has to unhook, and the list must go on
  // scrolling without it.
  subClass_.reset();
  EXPECT_EQ(TakeCalls(), CallsFor(Kind::Detach, list));
  ASSERT_TRUE(form_->lvwFirst.UserScroll(1));
  EXPECT_EQ(form_->lvwFirst.TopIndex(), 1);
}

TEST_F(SubClassTest, a_handle_naming_no_window_fails_to_the_caller) {
  win::HWND gone = 0;
  {
    // The form lives only in this block, so its handle names no window once the block ends.
    ui::Form temporary("frmGone");
    gone = temporary.hWnd();
  }
  try {
    subClass_->Attach(gone);
    FAIL() << "attached to a handle naming no window";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), HRESULT_FROM_WIN32(win::ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(e.Description(), "Invalid window handle.");
  }
  // A failed Attach leaves nothing half done: no handle is kept and no hook call is recorded.
  EXPECT_EQ(subClass_->hWnd(), 0);
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace designer
