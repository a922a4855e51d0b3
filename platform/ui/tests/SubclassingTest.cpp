/*
 * Checks how clients attached to a window's messages run before, after or instead of the window,
 * and how scrolling and window placement work through window handles. A LoggingClient writes each
 * question and call to a log it shares with the list's own message handler, so one vector shows
 * who ran and in what order. AttachMessage ties a client to one window and one message, and
 * SendMessage then sets the clients off. The clients are locals of a test, so they are detached,
 * or dropped by unloading the form, before the test ends.
 */
#include "ui/Subclassing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Recorder.h"
#include "ui/WindowServices.h"

using namespace ui;

namespace {

// A client that logs each question and call with the message being processed.
class LoggingClient : public ISubclass {
 public:
  // The log is held by reference and must outlive the client; the tests pass the fixture's vector.
  LoggingClient(std::string name, int32_t response, std::vector<std::string>& log)
      : name_(std::move(name)), response_(response), log_(log) {}
  // The question carries no message number, so the client reads it from CurrentMessage, which has
  // to be set before the clients are asked.
  int32_t MsgResponse() override {
    log_.push_back(name_ + " asked " + std::to_string(CurrentMessage()));
    return response_;
  }
  void SetMsgResponse(int32_t response) override { response_ = response; }
  win::LRESULT WindowProc(win::HWND, win::UINT message, win::WPARAM, win::LPARAM) override {
    log_.push_back(name_ + " called " + std::to_string(message));
    if (onCall) onCall();
    // 7 differs from the 3 the list's handler returns, so the result of SendMessage tells whose
    // answer was used.
    return 7;
  }
  // Runs inside WindowProc, which lets a test change the attachments while a message is still
  // being processed.
  std::function<void()> onCall;

 private:
  std::string name_;
  int32_t response_;
  std::vector<std::string>& log_;
};

constexpr win::UINT kMessage = win::WM_USER + 1;

class SubclassingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    // The height leaves room for the header and three rows. The two columns of 1200 are wider than
    // 1500, so a horizontal bar appears and covers one of the rows.
    list.Move(0, 0, 1500,
              2 * ListView::kBorder + ListView::kHeaderHeight + 3 * ListView::kRowHeight);
    list.Columns().Add(0, "Name", "Name", 1200);
    list.Columns().Add(0, "Kind", "Kind", 1200);
    for (int row = 1; row <= 10; ++row) list.Items().Add(0, "", "Row " + std::to_string(row));
    list.OnMessage = [this](win::UINT message, win::WPARAM,
                            win::LPARAM) -> std::optional<win::LRESULT> {
      // Returning nullopt leaves other messages to the list's usual handling; only kMessage is
      // answered here.
      if (message != kMessage) return std::nullopt;
      log.push_back("window");
      return 3;
    };
  }
  std::vector<std::string> log;
  Form form{"frmHooks"};
  ListView list{form, "lvwRows"};
};

TEST_F(SubclassingTest, responses_order_the_clients_around_the_window_or_replace_it) {
  LoggingClient post("post", emrPostProcess, log);
  LoggingClient pre("pre", emrPreprocess, log);
  AttachMessage(post, list.hWnd(), kMessage);
  AttachMessage(pre, list.hWnd(), kMessage);
  EXPECT_EQ(SendMessage(list.hWnd(), kMessage), 3);
  const std::string m = std::to_string(kMessage);
  // All clients are asked first, in the order they were attached. The calls then follow the
  // responses: pre runs ahead of the window although it was attached after post.
  EXPECT_EQ(log, (std::vector<std::string>{"post asked " + m, "pre asked " + m, "pre called " + m,
                                           "window", "post called " + m}));
  log.clear();
  LoggingClient consume("consume", emrConsume, log);
  AttachMessage(consume, list.hWnd(), kMessage);
  // The consuming client replaces the window: its 7 comes back and "window" is not logged.
  EXPECT_EQ(SendMessage(list.hWnd(), kMessage), 7);
  EXPECT_EQ(std::count(log.begin(), log.end(), "window"), 0);
  // Outside a message the current message is 0 again.
  EXPECT_EQ(CurrentMessage(), 0u);
  for (ISubclass* client : {static_cast<ISubclass*>(&post), static_cast<ISubclass*>(&pre),
                            static_cast<ISubclass*>(&consume)})
    DetachMessage(*client, list.hWnd(), kMessage);
}

TEST_F(SubclassingTest, a_client_detached_during_a_message_is_not_called_again) {
  LoggingClient first("first", emrPostProcess, log);
  LoggingClient second("second", emrPostProcess, log);
  // Both clients have the same response and first was attached first, so it runs first and removes
  // second in mid-message. The detach has to count for the message under way, not only for the
  // next one.
  first.onCall = [&] { DetachMessage(second, list.hWnd(), kMessage); };
  AttachMessage(first, list.hWnd(), kMessage);
  AttachMessage(second, list.hWnd(), kMessage);
  SendMessage(list.hWnd(), kMessage);
  EXPECT_EQ(std::count(log.begin(), log.end(), "second called " + std::to_string(kMessage)), 0);
  DetachMessage(first, list.hWnd(), kMessage);
}

TEST_F(SubclassingTest, unloading_sends_destroy_to_each_window_and_drops_their_hooks) {
  LoggingClient client("client", emrPostProcess, log);
  AttachMessage(client, form.hWnd(), win::WM_DESTROY);
  AttachMessage(client, list.hWnd(), win::WM_DESTROY);
  AttachMessage(client, list.hWnd(), win::WM_VSCROLL);
  ASSERT_TRUE(form.Unload());
  const std::string destroy = "client called " + std::to_string(win::WM_DESTROY);
  // One call is for the form's window and one for the list's.
  EXPECT_EQ(std::count(log.begin(), log.end(), destroy), 2);
  log.clear();
  form.Show();
  // The form is shown again without attaching anew. The list scrolls, but the WM_VSCROLL hook from
  // before the unload stays silent.
  ASSERT_TRUE(list.UserScroll(2));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.TopIndex(), 2);
  EXPECT_EQ(Records().subclassCalls.size(), 3u);
}

TEST_F(SubclassingTest, user_scrolls_reach_the_window_as_messages_and_stay_in_range) {
  std::vector<std::pair<win::UINT, bool>> seen;
  list.OnScroll = [&](bool vertical) { seen.emplace_back(vertical ? 1u : 0u, vertical); };
  ASSERT_TRUE(list.UserScroll(100));
  EXPECT_EQ(list.TopIndex(), 8);  // 10 rows, 2 in view above the horizontal bar
  // 5000 is beyond the end: the columns take 2400 and the client shows 1185, so the scroll stops
  // at 1215.
  ASSERT_TRUE(list.UserScrollHorizontal(5000));
  // Columns of 2400 twips in a client 1500 - 60 - 255 twips wide.
  EXPECT_EQ(list.ScrollLeft(), 2400 - (1500 - 60 - 255));
  EXPECT_EQ(seen.size(), 2u);
  list.SetEnabled(false);
  EXPECT_FALSE(list.UserScroll(0));
}

TEST_F(SubclassingTest, set_window_pos_keeps_the_topmost_band_of_a_form) {
  form.SetTopMost(true);
  const int32_t left = form.Left();
  // The flags make the call ignore the zeros given for place and size, so only the topmost state
  // changes.
  EXPECT_TRUE(SetWindowPos(form.hWnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0,
                           win::SWP_NOMOVE | win::SWP_NOSIZE));
  EXPECT_FALSE(form.TopMost());
  EXPECT_EQ(form.Left(), left);
  EXPECT_TRUE(
      SetWindowPos(form.hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE));
  EXPECT_TRUE(form.TopMost());
}

}  // namespace
