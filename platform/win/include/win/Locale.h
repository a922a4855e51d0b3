// Locale: language ids, code pages and the locale's number text.
//
// Known locales: 1033 en-US, 2057 en-GB, 1031 de-DE, 1036 fr-FR, 1040 it-IT, 3082 es-ES,
// 1043 nl-NL, 1049 ru-RU, 1041 ja-JP, 2052 zh-CN, 1028 zh-TW, 1042 ko-KR, 1025 ar-SA,
// 1037 he-IL. Another LCID takes the conventions of the first known locale with its primary
// language, else those of en-US.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/Types.h"

namespace win {

inline constexpr LANGID LANG_ARABIC = 0x01;
inline constexpr LANGID LANG_GERMAN = 0x07;
inline constexpr LANGID LANG_ENGLISH = 0x09;
inline constexpr LANGID LANG_FRENCH = 0x0C;
inline constexpr LANGID LANG_HEBREW = 0x0D;
inline constexpr LANGID LANG_JAPANESE = 0x11;

constexpr LANGID PrimaryLangId(LANGID lang) {
  return lang & 0x3FF;
}
constexpr LANGID LangIdFromLcid(LCID lcid) {
  return static_cast<LANGID>(lcid & 0xFFFF);
}

LCID GetThreadLocale();
void SetThreadLocale(LCID lcid);
LCID GetUserDefaultLCID();
LANGID GetUserDefaultUILanguage();
LANGID GetUserDefaultLangID();  // the language of the user's default locale
LCID GetSystemDefaultLCID();

// The ANSI code page of a locale (1252 western, 932 Japanese, ...).
UINT AnsiCodePage(LCID lcid);
// The system's ANSI code page (that of the system default locale).
UINT GetACP();

struct NumberFormat {
  std::string decimalSeparator;
  std::string thousandsSeparator;
};
NumberFormat GetNumberFormat(LCID lcid);

// Reads a number written in the locale: blanks around it, a sign, digits with the locale's
// thousands separators between them, the locale's decimal separator, an exponent (E or e).
// nullopt for anything else, including an empty text.
std::optional<double> ParseNumber(std::string_view text, LCID lcid);

// Up to 15 significant digits without trailing zeros, with the locale's decimal separator and
// no grouping (as the Windows runtime converts a double to text): 0.1 -> "0,1" for 1031.
std::string FormatDouble(double value, LCID lcid);

// Fixed `decimals` digits, optionally grouped by thousands: 1234.5 -> "1.234,50" for 1031.
std::string FormatNumber(double value, int decimals, bool grouping, LCID lcid);

}  // namespace win
