// Clock: wall clock, local time and OLE dates, a monotonic clock, sleep and the random source,
// all taken from the hooks in Services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "win/Types.h"

namespace win {

// A calendar time as Windows' SYSTEMTIME holds it (dayOfWeek 0 = Sunday).
struct SystemTime {
  int year = 0;
  int month = 0;
  int dayOfWeek = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
  bool operator==(const SystemTime&) const = default;
};

// Seconds since 1970-01-01 UTC (the C run-time's time()).
int64_t Time();
SystemTime GetSystemTime();  // UTC
SystemTime GetLocalTime();

// The UTC calendar time of a moment given in milliseconds since 1970-01-01 UTC (a file's time).
SystemTime UtcFromUnixMilliseconds(int64_t milliseconds);

// The C run-time's ctime text, ending with a line break: "Thu Feb 29 23:30:15 2024\n".
std::string CTimeText(const SystemTime& time);

// An OLE date: days since 1899-12-30 00:00, the fraction being the time of day.
// Fails (nullopt) for fields out of range (month 13, day 31 of April, hour 24, year < 100).
std::optional<double> SystemTimeToOleDate(const SystemTime& time);
std::optional<SystemTime> OleDateToSystemTime(double date);
// The current local time as an OLE date (Now on Windows).
double OleNow();

// Seconds from an arbitrary start, never going back (for elapsed times across midnight).
double MonotonicSeconds();

void Sleep(DWORD milliseconds);

// The C run-time's srand/rand: 0 to RAND_MAX, the same sequence for the same seed.
inline constexpr int RAND_MAX_VALUE = 0x7FFF;
void Srand(uint32_t seed);
int Rand();

}  // namespace win
