// Clock: time, OLE dates, sleep and the random source through Services.
#include "win/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "win/Services.h"

namespace win {
namespace {

using std::chrono::system_clock;

system_clock::time_point Now() {
  const auto& hook = GetServices().now;
  return hook ? hook() : system_clock::now();
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, so a leap day falls at the
  // end of a counted year. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe
  // 135080; 4 * 146097 + 135080 - 719468 gives day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Splits a count of milliseconds, which may be negative, into civil fields. The day is rounded
// down rather than towards zero, so `rest` stays within 0 to 86399999: -1 ms gives day -1 and the
// last millisecond of 1969-12-31.
SystemTime CivilFromMilliseconds(int64_t ms) {
  const int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  const int64_t rest = ms - days * 86400000;
  SystemTime t;
  // `days % 7` lies between -6 and 6, so adding 11 (4 for Thursday plus 7) keeps the sum positive.
  // Day 0 gives 4 and day -1 gives 3, with Sunday as 0.
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March as 0, the inverse of the shift in DaysFromCivil; January and
  // February are 10 and 11 and belong to the next civil year, which is why the year below adds one
  // for them.
  const int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.milliseconds = static_cast<int>(rest % 1000);
  return t;
}

int64_t MillisecondsSinceEpoch(system_clock::time_point tp) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count();
}

// `month` must be 1 to 12, as it indexes the table; SystemTimeToOleDate tests the month first and
// relies on || stopping there.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the OLE epoch 1899-12-30.
constexpr int64_t kOleEpochDays = -25569;

// Guards the random state in Services between Srand and Rand.
std::mutex randomMutex;

}  // namespace

int64_t Time() {
  // Floor and not a plain cast, which would round towards zero: half a second before 1970 is -1,
  // not 0.
  return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

SystemTime GetSystemTime() {
  return CivilFromMilliseconds(MillisecondsSinceEpoch(Now()));
}

SystemTime UtcFromUnixMilliseconds(int64_t milliseconds) {
  return CivilFromMilliseconds(milliseconds);
}

std::string CTimeText(const SystemTime& t) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  // The double modulo keeps both table indexes in range for any field value: month 0 gives index
  // 11, "Dec". The line break at the end is part of the text, as with ctime.
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n",
                kDays[((t.dayOfWeek % 7) + 7) % 7], kMonths[(((t.month - 1) % 12) + 12) % 12],
                t.day, t.hour, t.minute, t.second, t.year);
  return text;
}

SystemTime GetLocalTime() {
  const auto now = Now();
  int64_t offsetMinutes = 0;
  // A configured offset wins over the system's time zone, and 0 counts as configured because the
  // optional is tested, not its value.
  if (const auto& configured = GetServices().utcOffsetMinutes) {
    offsetMinutes = *configured;
  } else {
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    offsetMinutes = local.tm_gmtoff / 60;
  }
  // The instant is moved by the offset and then split as if it were UTC, so the fields read as
  // local time.
  return CivilFromMilliseconds(MillisecondsSinceEpoch(now) + offsetMinutes * 60000);
}

std::optional<double> SystemTimeToOleDate(const SystemTime& t) {
  if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59 || t.milliseconds < 0 || t.milliseconds > 999)
    return std::nullopt;
  // Subtracting the negative epoch adds 25569 days, so 1970-01-01 becomes 25569.0. The range test
  // above must come first, because the day arithmetic accepts impossible dates without complaint.
  const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day) - kOleEpochDays);
  const double fraction =
      (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.milliseconds / 1000.0) / 86400.0;
  // Before the epoch the fraction still counts forward from midnight, but the OLE date holds it
  // with the sign of the day: -1.25 is 1899-12-29 06:00.
  return days < 0 ? days - fraction : days + fraction;
}

std::optional<SystemTime> OleDateToSystemTime(double date) {
  // The limits are 0100-01-01 and, exclusive, 10000-01-01. NaN and infinities are refused before
  // the casts below, which are undefined for them.
  if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return std::nullopt;
  const double whole = std::trunc(date);
  // The fraction counts forward from midnight whatever the sign: -1.25 splits into day -1 and
  // 0.25, which is 06:00.
  const double fraction = std::fabs(date - whole);
  auto ms = static_cast<int64_t>(std::llround(fraction * 86400000.0));
  int64_t days = static_cast<int64_t>(whole) + kOleEpochDays;
  if (ms >= 86400000) {  // rounding reached the next midnight
    ms -= 86400000;
    days += 1;
  }
  return CivilFromMilliseconds(days * 86400000 + ms);
}

double OleNow() {
  return *SystemTimeToOleDate(GetLocalTime());
}

double MonotonicSeconds() {
  if (const auto& hook = GetServices().monotonicSeconds) return hook();
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

void Sleep(DWORD milliseconds) {
  if (const auto& hook = GetServices().sleep) return hook(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Srand(uint32_t seed) {
  std::lock_guard lock(randomMutex);
  GetServices().randomState = seed;
}

int Rand() {
  // With a hook set, the seed plays no part; the hook runs before the lock is taken, so it may
  // call Srand.
  if (const auto& hook = GetServices().rand) return hook();
  std::lock_guard lock(randomMutex);
  uint32_t& state = GetServices().randomState;
  // The C run-time's linear congruential generator, so a seed gives the sequence it gave there.
  state = state * 214013u + 2531011u;
  // The low bits of such a generator repeat quickly, so the upper half is used. Seed 1 makes the
  // state 2745024, whose upper half is 41 before the mask.
  return static_cast<int>((state >> 16) & RAND_MAX_VALUE);
}

}  // namespace win
