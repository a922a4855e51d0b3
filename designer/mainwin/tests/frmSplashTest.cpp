/*
 * Drives the splash window on the toolkit's clock and checks how long it stays. An ordinary unload
 * is refused until 1500 ms after the window was shown, and a timer then carries it out; a key, a
 * click on the picture or ImmediateUnload removes it without waiting. SetUp shows a new window and
 * counts the unloads that went through, and Wait moves the clock and lets timers fire. Tests call
 * SetUp again for a fresh window, while the clock and the unload count run on.
 */
#include "mainwin/frmSplash.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Clock.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    splash_.emplace();
    // Unloads that really happened, as the window's own handler lets them go.
    auto handler = splash_->OnUnload;
    // The window's own handler runs first because it decides about `cancel`; only an unload it
    // leaves at 0 is counted, so refused requests do not add to unloads_.
    splash_->OnUnload = [this, handler](int16_t& cancel) {
      handler(cancel);
      if (cancel == 0) ++unloads_;
    };
    splash_->Show();
  }
  // Moves the clock on and lets due timers fire.
  void Wait(double milliseconds) {
    toolkit_.AdvanceClock(milliseconds);
    ui::Pump().DoEvents();
  }
  frmSplash& Splash() { return *splash_; }

  // Declared before splash_, and so destroyed after it: the window never outlives the services and
  // the toolkit.
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  std::optional<frmSplash> splash_;
  int unloads_ = 0;
};

TEST_F(SplashTest, the_window_is_its_picture_borderless_with_the_hourglass) {
  EXPECT_EQ(Splash().Width(), Splash().imgSplash.Width());
  EXPECT_EQ(Splash().Height(), Splash().imgSplash.Height());
  EXPECT_EQ(Splash().imgSplash.Left(), 0);
  EXPECT_EQ(Splash().imgSplash.Top(), 0);
  EXPECT_EQ(Splash().BorderStyle(), 0);
  EXPECT_FALSE(Splash().ControlBox());
  EXPECT_FALSE(Splash().ShowInTaskbar());
  EXPECT_FALSE(Splash().TopMost());
  EXPECT_TRUE(Splash().Visible());
  EXPECT_EQ(Splash().MousePointer(), ui::vbHourglass);
  EXPECT_EQ(Splash().imgSplash.MousePointer(), ui::vbHourglass);
  EXPECT_FALSE(Splash().tmrUnloadMe.Enabled());
}

TEST_F(SplashTest, an_early_unload_waits_for_the_minimum_display_time) {
  // Each deferral is what remains of 1500 ms: asked at 400 it is 1100, at 1000 it is 500, and at
  // 2000 nothing remains.
  struct Case {
    double askedAtMs;
    int32_t deferralMs;  // 0: unloads at once
  };
  // Asked 0.4996 ms before the mark, the rounded interval would be 0, which stops a timer
  // instead of running it: the deferral waits at least 1 ms.
  for (const Case c : {Case{400, 1100}, Case{1499.6, 1}, Case{1000, 500}, Case{2000, 0}}) {
    SCOPED_TRACE(c.askedAtMs);
    SetUp();
    unloads_ = 0;
    Wait(c.askedAtMs);
    const bool gone = Splash().Unload();
    if (c.deferralMs == 0) {
      EXPECT_TRUE(gone);
      EXPECT_FALSE(Splash().IsLoaded());
      continue;
    }
    EXPECT_FALSE(gone);
    EXPECT_TRUE(Splash().tmrUnloadMe.Enabled());
    EXPECT_EQ(Splash().tmrUnloadMe.Interval(), c.deferralMs);
    // Half a millisecond before the timer is due the window must still be there, and it goes
    // exactly on time.
    Wait(c.deferralMs - 0.5);
    EXPECT_TRUE(Splash().IsLoaded());
    Wait(0.5);
    EXPECT_FALSE(Splash().IsLoaded());
    EXPECT_EQ(unloads_, 1);
  }
}

TEST_F(SplashTest, a_key_or_a_click_on_the_picture_removes_it_at_once) {
  Wait(200);
  ASSERT_TRUE(Splash().UserPressKey('A'));
  EXPECT_FALSE(Splash().IsLoaded());

  SetUp();
  Wait(200);
  ASSERT_TRUE(Splash().imgSplash.UserClick());
  EXPECT_FALSE(Splash().IsLoaded());
}

TEST_F(SplashTest, a_deferred_unload_happens_once) {
  for (bool immediateFirst : {false, true}) {
    SCOPED_TRACE(immediateFirst);
    SetUp();
    unloads_ = 0;
    Wait(400);
    ASSERT_FALSE(Splash().Unload());
    if (immediateFirst) {
      Wait(100);
      Splash().ImmediateUnload();
      EXPECT_FALSE(Splash().IsLoaded());
    }
    // With the immediate unload this reaches 400 + 100 + 1100 = 1600 ms, past the moment the
    // deferral was due, so a timer left running would show.
    Wait(1100);
    EXPECT_FALSE(Splash().IsLoaded());
    EXPECT_FALSE(Splash().tmrUnloadMe.Enabled());
    Wait(5000);
    EXPECT_EQ(unloads_, 1);
    // Shown again, it is not taken away by the old deferral.
    Splash().Show();
    Wait(5000);
    EXPECT_TRUE(Splash().IsLoaded());
  }
}

TEST_F(SplashTest, a_display_across_midnight_waits_like_any_other) {
  using namespace std::chrono;
  // The time of day follows the timers' clock, starting 0.2 s before midnight.
  const double start = win::MonotonicSeconds();
  const system_clock::time_point beforeMidnight =
      sys_days{year{2026} / 12 / 13} + hours{23} + minutes{59} + seconds{59} + milliseconds{800};
  services_->utcOffsetMinutes = 0;
  services_->now = [=] {
    return beforeMidnight +
           duration_cast<system_clock::duration>(duration<double>(win::MonotonicSeconds() - start));
  };
  SetUp();
  Wait(400);
  ASSERT_FALSE(Splash().Unload());
  // 400 ms after the start the time of day is 0.2 s past midnight and smaller than at the start.
  // The wait must still be 1500 - 400 = 1100.
  EXPECT_EQ(Splash().tmrUnloadMe.Interval(), 1100);
}

}  // namespace
}  // namespace designer
