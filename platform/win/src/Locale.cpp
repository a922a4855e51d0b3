// Locale: a small table of locales and the number text that follows them.
#include "win/Locale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "win/Services.h"

namespace win {
namespace {

struct LocaleInfo {
  LCID lcid;
  UINT codePage;
  // The separators are UTF-8 strings, not single characters, because the no-break space takes two
  // bytes.
  const char* decimal;
  const char* thousands;
};

constexpr const char* kNbsp = "\xC2\xA0";

// Row order matters. The first row is the fallback for unknown languages, and the first row of a
// language serves its unlisted regions.
constexpr LocaleInfo kLocales[] = {
    {1033, 1252, ".", ","},   {2057, 1252, ".", ","},   {1031, 1252, ",", "."},
    {1036, 1252, ",", kNbsp}, {1040, 1252, ",", "."},   {3082, 1252, ",", "."},
    {1043, 1252, ",", "."},   {1049, 1251, ",", kNbsp}, {1041, 932, ".", ","},
    {2052, 936, ".", ","},    {1028, 950, ".", ","},    {1042, 949, ".", ","},
    {1025, 1256, ".", ","},   {1037, 1255, ".", ","},
};

const LocaleInfo& InfoOf(LCID lcid) {
  // An exact match wins, then the first row with the same primary language, then the first row of
  // all. So 2055 (0x807), which is not listed, shares primary language 7 with 1031 (0x407) and
  // gets its comma and dot.
  for (const auto& info : kLocales)
    if (info.lcid == LangIdFromLcid(lcid)) return info;
  for (const auto& info : kLocales)
    if (PrimaryLangId(static_cast<LANGID>(info.lcid)) == PrimaryLangId(LangIdFromLcid(lcid)))
      return info;
  return kLocales[0];
}

bool StartsWith(std::string_view text, size_t pos, std::string_view prefix) {
  // An empty prefix would match everywhere, so it counts as no match. `pos` may equal the text's
  // size but not exceed it, or substr throws.
  return !prefix.empty() && text.substr(pos, prefix.size()) == prefix;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Length of the thousands separator at `pos`, 0 when none. Where the locale groups with a
// no-break space, a plain space and the narrow no-break space (U+202F) count too, since that is
// what people and newer systems type.
size_t SeparatorAt(std::string_view text, size_t pos, const NumberFormat& format) {
  if (StartsWith(text, pos, format.thousandsSeparator)) return format.thousandsSeparator.size();
  if (format.thousandsSeparator != kNbsp) return 0;
  if (StartsWith(text, pos, " ")) return 1;
  if (StartsWith(text, pos, "\xE2\x80\xAF")) return 3;
  return 0;
}

// Inserts `separator` between groups of three digits of a run of digits.
std::string Group(const std::string& digits, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
    // and i = 4. The test on i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Replaces the C locale's "." of a printed number by the locale's decimal separator.
std::string Localize(std::string text, const std::string& decimal) {
  // Text without a point, such as "1E+20", stays as it is.
  if (const size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimal);
  return text;
}

}  // namespace

LCID GetThreadLocale() {
  return GetServices().threadLocale;
}
void SetThreadLocale(LCID lcid) {
  GetServices().threadLocale = lcid;
}
LCID GetUserDefaultLCID() {
  return GetServices().userLocale;
}
LANGID GetUserDefaultUILanguage() {
  return GetServices().uiLanguage;
}
LANGID GetUserDefaultLangID() {
  return LangIdFromLcid(GetServices().userLocale);
}
LCID GetSystemDefaultLCID() {
  return GetServices().systemLocale;
}

UINT AnsiCodePage(LCID lcid) {
  return InfoOf(lcid).codePage;
}
UINT GetACP() {
  // This follows the system locale, not the thread's or the user's.
  return AnsiCodePage(GetSystemDefaultLCID());
}

NumberFormat GetNumberFormat(LCID lcid) {
  const LocaleInfo& info = InfoOf(lcid);
  return {info.decimal, info.thousands};
}

// The whole text must be one number with optional blanks around it; anything else gives nullopt.
// For 1031, "1.234,5" is rebuilt as "1234.5" before conversion.
std::optional<double> ParseNumber(std::string_view text, LCID lcid) {
  const NumberFormat format = GetNumberFormat(lcid);
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // Rebuilt in the C locale's form, then read by strtod.
  std::string plain;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) plain += text[pos++];
  bool digits = false;
  auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  while (true) {
    if (isDigit(pos)) {
      plain += text[pos++];
      // Set once a digit is seen, so that a separator cannot lead the number. It must also have a
      // digit after it, but group sizes are not checked: for 1033, "1,2,3" reads as 123.
      digits = true;
    } else if (const size_t length = digits ? SeparatorAt(text, pos, format) : 0;
               length > 0 && isDigit(pos + length)) {
      pos += length;
    } else {
      break;
    }
  }
  if (StartsWith(text, pos, format.decimalSeparator)) {
    pos += format.decimalSeparator.size();
    plain += '.';
    while (isDigit(pos)) {
      plain += text[pos++];
      digits = true;
    }
  }
  // Digits on one side of the decimal separator are enough, so "5." and ".5" pass for 1033 while
  // "." does not.
  if (!digits) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t at = pos + 1;
    std::string exponent = "e";
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent += text[at++];
    // An exponent without digits, as in "1e" or "1e+", rejects the whole text.
    if (isDigit(at)) {
      while (isDigit(at)) exponent += text[at++];
      plain += exponent;
      pos = at;
    } else {
      return std::nullopt;
    }
  }
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos != text.size()) return std::nullopt;
  const double value = std::strtod(plain.c_str(), nullptr);
  // Overflow, as in 1e999, comes back from strtod as infinity and is refused.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatDouble(double value, LCID lcid) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15G", value);
  // %G gives the Windows runtime's forms: "0.1", "1E+20", "1.5E-07".
  return Localize(text, GetNumberFormat(lcid).decimalSeparator);
}

std::string FormatNumber(double value, int decimals, bool grouping, LCID lcid) {
  const NumberFormat format = GetNumberFormat(lcid);
  // The largest double has 309 whole digits, which with the point leaves room for 89 decimals;
  // snprintf cuts off what does not fit.
  char text[400];
  // The sign is left out here and put back at the end, so that grouping sees digits only. For
  // 1031, -1234.5 with two decimals and grouping goes from "1234.50" to "-1.234,50".
  std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, std::fabs(value));
  std::string number = text;
  const size_t dot = number.find('.');
  std::string whole = number.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
  if (grouping) whole = Group(whole, format.thousandsSeparator);
  std::string out = whole;
  if (!fraction.empty()) out += format.decimalSeparator + fraction;
  // A value that rounds to zero loses its minus: -0.004 with two decimals gives "0.00".
  const bool zero = number.find_first_not_of("0.") == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + out;
}

}  // namespace win
