// Clock: OLE dates, injected clocks, sleep and the random source.
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "win/testing/ScopedServices.h"

namespace win {
namespace {

// Does not set dayOfWeek, so a test that compares whole values must fill it in.
SystemTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              int ms = 0) {
  SystemTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.milliseconds = ms;
  return t;
}

// Day 0 is 1899-12-30. Before it the fraction still counts forward from midnight: 06:00 on
// 1899-12-29 is day -1 and a quarter, written -1.25. 1900-03-01 is 61, which is 2 + 31 + 28, as
// 1900 had no leap day.
TEST(ClockTest, ole_dates) {
  const std::vector<std::pair<SystemTime, double>> cases = {
      {At(1899, 12, 30), 0.0},       {At(1900, 1, 1), 2.0},          {At(1900, 3, 1), 61.0},
      {At(2000, 1, 1, 12), 36526.5}, {At(2024, 2, 29, 6), 45351.25}, {At(1899, 12, 29, 6), -1.25},
      {At(1800, 1, 1), -36522.0},
  };
  for (const auto& [time, date] : cases) {
    EXPECT_EQ(SystemTimeToOleDate(time), date) << date;
    const auto back = OleDateToSystemTime(date);
    ASSERT_TRUE(back) << date;
    SystemTime expected = time;
    // The cases carry no weekday, so it is taken from the result; the two checks after the loop
    // cover it.
    expected.dayOfWeek = back->dayOfWeek;
    EXPECT_EQ(*back, expected) << date;
  }
  EXPECT_EQ(OleDateToSystemTime(0.0)->dayOfWeek, 6) << "1899-12-30 was a Saturday";
  EXPECT_EQ(OleDateToSystemTime(36526.0)->dayOfWeek, 6) << "2000-01-01 was a Saturday";
}

// Each value has one field out of range, such as 29 February in 1900, hour 24 or 1000
// milliseconds.
TEST(ClockTest, invalid_fields_are_rejected) {
  for (const SystemTime& t :
       {At(2023, 13, 1), At(2023, 4, 31), At(1900, 2, 29), At(2023, 1, 0), At(2023, 1, 1, 24),
        At(2023, 1, 1, 0, 60), At(99, 1, 1), At(2023, 1, 1, 0, 0, 0, 1000)})
    EXPECT_EQ(SystemTimeToOleDate(t), std::nullopt) << t.year << "-" << t.month << "-" << t.day;
}

TEST(ClockTest, injected_wall_clock_gives_time_and_local_time) {
  testing::ScopedServices services;
  // 2024-02-29 23:30:15.250 UTC
  services->now = [] {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1709249415250));
  };
  // One hour ahead of UTC turns 23:30 on Thursday 29 February into 00:30 on Friday 1 March, so
  // month, day, hour and weekday must all carry over.
  services->utcOffsetMinutes = 60;
  EXPECT_EQ(Time(), 1709249415);
  EXPECT_EQ(GetSystemTime(), [] {
    SystemTime t = At(2024, 2, 29, 23, 30, 15, 250);
    t.dayOfWeek = 4;
    return t;
  }());
  const SystemTime local = GetLocalTime();
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.dayOfWeek, 5);
  // OleNow follows local time: 45352 is 1 March, and the fraction is the 30 minutes and 15.25
  // seconds since midnight.
  EXPECT_DOUBLE_EQ(OleNow(), 45352.0 + (30 * 60 + 15.25) / 86400.0);
  EXPECT_EQ(CTimeText(GetSystemTime()), "Thu Feb 29 23:30:15 2024\n");
  // A day below 10 is padded with a space, hence the two spaces before the 2.
  EXPECT_EQ(CTimeText(UtcFromUnixMilliseconds(315626635000)), "Wed Jan  2 02:03:55 1980\n");
}

TEST(ClockTest, test_services_record_sleeps_without_waiting) {
  testing::ScopedServices services;
  Sleep(10000);
  Sleep(250);
  EXPECT_EQ(services.Sleeps(), (std::vector<DWORD>{10000, 250}));
}

TEST(ClockTest, sleep_and_monotonic_clock_are_injectable) {
  testing::ScopedServices services;
  std::vector<DWORD> sleeps;
  // The 1.5 seconds slept take this past 86400, the seconds in a day, so a clock that wrapped at
  // midnight would fail the last check.
  double clock = 86399.5;
  services->sleep = [&](DWORD ms) {
    sleeps.push_back(ms);
    clock += ms / 1000.0;
  };
  services->monotonicSeconds = [&] { return clock; };
  const double start = MonotonicSeconds();
  Sleep(1500);
  // A sleep of zero still reaches the injected service.
  Sleep(0);
  EXPECT_EQ(sleeps, (std::vector<DWORD>{1500, 0}));
  EXPECT_DOUBLE_EQ(MonotonicSeconds() - start, 1.5);
}

TEST(ClockTest, random_source_repeats_the_c_runtime_sequence) {
  testing::ScopedServices services;
  Srand(1);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Rand());
  // The first five values that the Microsoft C runtime gives for seed 1.
  EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  Srand(0);
  const int a = Rand();
  Srand(0);
  EXPECT_EQ(Rand(), a);
  // An injected source replaces the seeded generator altogether.
  services->rand = [] { return 7; };
  EXPECT_EQ(Rand(), 7);
}

}  // namespace
}  // namespace win
