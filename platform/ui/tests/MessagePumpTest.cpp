/*
 * Shows when queued work, timers and failures get their turn in the message pump. Time is the
 * test's own clock, which moves only when a test advances it, and due timers wait until the pump
 * runs. Handlers append to one shared log, so the order between posted events, clicks and ticks
 * can be compared. The last test follows an exception through nested handlers.
 */
#include "ui/MessagePump.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/CheckBox.h"
#include "ui/Constants.h"
#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/Recorder.h"
#include "ui/Timer.h"

using namespace ui;

namespace {

class MessagePumpTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    timer.SetInterval(100);
    timer.OnTimer = [this] { events.push_back("timer"); };
  }
  Form form{"frmPump"};
  Timer timer{form, "tmrTick"};
  CheckBox check{form, "chkCheck"};
  ListBox list{form, "lstList"};
  std::vector<std::string> events;
};

TEST_F(MessagePumpTest, queued_events_run_in_order_with_those_they_queue) {
  Pump().Post([&] {
    events.push_back("first");
    // Queued while the pump is running, this goes behind "second" but is still handled by the same
    // call.
    Pump().Post([&] { events.push_back("third"); });
  });
  Pump().Post([&] { events.push_back("second"); });
  // Three events run and the result is 1, so it is no count of events.
  EXPECT_EQ(DoEvents(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(MessagePumpTest, timers_fire_from_the_pump_once_per_interval) {
  AdvanceClock(99);
  DoEvents();
  EXPECT_TRUE(events.empty());
  AdvanceClock(1);
  DoEvents();
  // A second turn of the pump at the same moment finds the interval not yet over again.
  DoEvents();
  EXPECT_EQ(events, std::vector<std::string>{"timer"});
  AdvanceClock(100);
  DoEvents();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(MessagePumpTest, a_timer_due_during_a_handler_waits_for_the_pump) {
  check.OnClick = [&] {
    // Five intervals go by inside the handler, yet the pump raises a single tick afterwards.
    AdvanceClock(500);
    events.push_back("click");
  };
  check.UserClick();
  EXPECT_EQ(events, std::vector<std::string>{"click"});
  DoEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"click", "timer"}));
}

TEST_F(MessagePumpTest, stopped_timers_and_timers_of_unloaded_forms_do_not_fire) {
  timer.SetEnabled(false);
  AdvanceClock(1000);
  DoEvents();
  timer.SetEnabled(true);
  // The timer is enabled again by now, so it is the unloading alone that silences it.
  form.Unload();
  AdvanceClock(1000);
  DoEvents();
  EXPECT_TRUE(events.empty());
  EXPECT_THROW(timer.SetInterval(-1), com::ComError);
}

// Guards the start-up work deferred by a timer, which ran or not by the speed of the machine.
TEST_F(MessagePumpTest, a_started_timer_ticks_once_before_the_run_gives_up) {
  Form dialog{"frmDeferring"};
  Timer deferred{dialog, "tmrDeferred"};
  deferred.SetInterval(1);
  deferred.OnTimer = [&] {
    deferred.SetEnabled(false);
    events.push_back("deferred");
  };
  // Neither timer is due on the test's clock.
  dialog.Show(vbModal);
  // Each timer gets one tick although the clock stands still. The interval of 100 comes before
  // that of 1, so the order is not by due time.
  EXPECT_EQ(events, (std::vector<std::string>{"timer", "deferred"}));
  // The deferred work did not close the dialog, so the run ends it and records it as unanswered.
  EXPECT_EQ(Records().unansweredForms, std::vector<std::string>{"frmDeferring"});

  // A timer that keeps ticking has had its first tick: the run ends.
  timer.SetEnabled(true);
  EXPECT_TRUE(Pump().Run(form));
  EXPECT_EQ(events, (std::vector<std::string>{"timer", "deferred", "timer"}));
  EXPECT_FALSE(form.IsLoaded());
}

TEST_F(MessagePumpTest, a_failure_reaches_the_code_that_caused_it_inside_a_handler) {
  list.AddItem("a");
  list.OnClick = [&] {
    if (list.ListIndex() == 0) throw std::runtime_error("list failed");
  };
  std::string caught;
  check.OnClick = [&] {
    try {
      // The click handler runs inside this call, so its exception comes out here and the
      // surrounding catch gets it before any dispatch does.
      list.SetListIndex(0);
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  check.UserClick();
  EXPECT_EQ(caught, "list failed");
  EXPECT_TRUE(Records().messageBoxes.empty());
  // Raised from outside any handler, the dispatch shows it.
  list.SetListIndex(-1);
  // The selection was cleared first because choosing the item already selected raises no click.
  // Here nothing catches the exception, so it ends up as a message box.
  Pump().Post([&] { list.SetListIndex(0); });
  DoEvents();
  ASSERT_EQ(Records().messageBoxes.size(), 1u);
  EXPECT_EQ(Records().messageBoxes[0].prompt, "list failed");
}

}  // namespace
