/*
 * Converts numbers, truth values and dates between their values and their text. The number
 * functions first resolve the placeholder locale ids to a concrete one, which decides the
 * separators. Dates and truth values take no locale: their forms are fixed here. Parsers leave
 * `*out` untouched when they return false.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdio>

#include "com/Variant.h"
#include "win/Clock.h"
#include "win/Locale.h"
#include "win/Text.h"

namespace com::detail {

namespace {
LCID Resolve(LCID lcid) {
  if (lcid == LOCALE_USER_DEFAULT || lcid == 0) return win::GetUserDefaultLCID();
  if (lcid == LOCALE_SYSTEM_DEFAULT) return win::GetSystemDefaultLCID();
  if (lcid == LOCALE_INVARIANT) return 1033;
  return lcid;
}
}  // namespace

bool ParseNumberText(const std::string& text, LCID lcid, double* out) {
  std::optional<double> value = win::ParseNumber(text, Resolve(lcid));
  if (!value) return false;
  *out = *value;
  return true;
}

bool ParseBoolText(const std::string& text, bool* out) {
  if (win::EqualsNoCase(text, "True")) {
    *out = true;
    return true;
  }
  if (win::EqualsNoCase(text, "False")) {
    *out = false;
    return true;
  }
  return false;
}

std::string FormatNumberText(long double value, int significant, LCID lcid) {
  // Also catches negative zero, which printf would show as "-0".
  if (value == 0) return "0";
  char text[64];
  // %G drops trailing zeros and turns to an exponent when the number needs more than `significant`
  // digits before the point: at 15 digits, 1e20 becomes "1E+20".
  std::snprintf(text, sizeof text, "%.*LG", significant, value);
  std::string result;
  const std::string separator = win::GetNumberFormat(Resolve(lcid)).decimalSeparator;
  for (const char* p = text; *p; ++p) {
    if (*p == '.')
      result += separator;
    else
      result += *p;
  }
  // "1E+020" style is not used: keep printf's two-digit exponent ("1E+20").
  return result;
}

std::string FormatDateText(DATE date) {
  std::optional<win::SystemTime> t = win::OleDateToSystemTime(date);
  // A value that is no valid date still gets a text, as a plain number.
  if (!t) return FormatNumberText(date, 15, LOCALE_USER_DEFAULT);
  char text[64];
  const bool hasTime = t->hour || t->minute || t->second;
  // Day 0 with a time counts as a time alone: 0.75 gives "6:00:00 PM", while 2.75 gives "1/1/1900
  // 6:00:00 PM". Exactly 0 has no time and is written as a date.
  const bool hasDay = std::floor(date) != 0;
  char clock[32] = "";
  if (hasTime) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int h12 = t->hour % 12 == 0 ? 12 : t->hour % 12;
    std::snprintf(clock, sizeof clock, "%d:%02d:%02d %s", h12, t->minute, t->second,
                  t->hour >= 12 ? "PM" : "AM");
  }
  if (!hasDay && hasTime) return clock;
  std::snprintf(text, sizeof text, "%d/%d/%d%s%s", t->month, t->day, t->year, hasTime ? " " : "",
                clock);
  return text;
}

int CompareText(const std::string& a, const std::string& b, bool ignoreCase) {
  return ignoreCase ? win::CompareNoCase(a, b) : a.compare(b);
}

}  // namespace com::detail
