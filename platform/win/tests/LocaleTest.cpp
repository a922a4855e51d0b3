// Locale: language ids, code pages and number text by locale.
#include "win/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "win/testing/ScopedServices.h"

namespace win {
namespace {

// The UTF-8 bytes of U+00A0, the no-break space that FormatNumber puts between thousands for 1036.
constexpr const char* kNbsp = "\xC2\xA0";

TEST(LocaleTest, parse_number_follows_the_locale) {
  struct Case {
    LCID lcid;
    std::string text;
    std::optional<double> expected;
  };
  // The text has to be a number as a whole: "12 3" and "1e" give nothing and not their leading
  // part. Group separators need not stand at thousands, but may not lead or come twice in a row.
  // 1036 takes a plain, a no-break or a narrow no-break space as separator, while 1031 refuses a
  // space.
  const std::vector<Case> cases = {
      {1033, "1,234.5", 1234.5},
      {1033, "  -2.5e3 ", -2500.0},
      {1033, "+.5", 0.5},
      {1033, "1,5", 15.0},  // a thousands separator, as Windows reads it
      {1033, "1.234,5", std::nullopt},
      {1031, "1.234,5", 1234.5},
      {1031, "0,1", 0.1},
      {1031, "1.5", 15.0},
      {1036, std::string("1") + kNbsp + "234,5", 1234.5},
      {1036, "1 234 567,5", 1234567.5},
      {1036,
       "1\xE2\x80\xAF"
       "234",
       1234.0},
      {1031, "1 234", std::nullopt},
      {2057, "3.25", 3.25},
      {1041, "7.5", 7.5},
      {1033, "", std::nullopt},
      {1033, "-", std::nullopt},
      {1033, "abc", std::nullopt},
      {1033, "1,,2", std::nullopt},
      {1033, ",1", std::nullopt},
      {1033, "1e", std::nullopt},
      {1033, "12 3", std::nullopt},
      {1033, "1e999", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto value = ParseNumber(c.text, c.lcid);
    EXPECT_EQ(value, c.expected) << c.lcid << " '" << c.text << "'";
  }
}

TEST(LocaleTest, format_number_and_double) {
  EXPECT_EQ(FormatNumber(1234.5, 2, true, 1031), "1.234,50");
  EXPECT_EQ(FormatNumber(1234567.891, 2, true, 1033), "1,234,567.89");
  // Without decimals the value is rounded, not cut: .891 takes 1234567 up to 1234568.
  EXPECT_EQ(FormatNumber(1234567.891, 0, false, 1033), "1234568");
  EXPECT_EQ(FormatNumber(-1234.5, 1, true, 1036), std::string("-1") + kNbsp + "234,5");
  EXPECT_EQ(FormatNumber(-0.001, 2, true, 1033), "0.00") << "no negative zero";

  EXPECT_EQ(FormatDouble(0.1, 1031), "0,1");
  EXPECT_EQ(FormatDouble(1234.5, 1033), "1234.5");
  // FormatDouble keeps 15 significant digits, uses no group separators and takes only the decimal
  // mark from the locale.
  EXPECT_EQ(FormatDouble(1.0 / 3.0, 1033), "0.333333333333333");
  EXPECT_EQ(FormatDouble(1e20, 1033), "1E+20");
  EXPECT_EQ(FormatDouble(-1.5e-7, 1031), "-1,5E-07");
  EXPECT_EQ(FormatDouble(42, 1031), "42");
  // What is written in a locale reads back in it.
  for (const LCID lcid : {1033u, 1031u, 1036u, 1041u})
    EXPECT_EQ(ParseNumber(FormatNumber(-9876543.25, 2, true, lcid), lcid), -9876543.25) << lcid;
}

TEST(LocaleTest, code_pages_and_languages) {
  EXPECT_EQ(AnsiCodePage(1033), 1252u);
  EXPECT_EQ(AnsiCodePage(1041), 932u);
  EXPECT_EQ(AnsiCodePage(1049), 1251u);
  // The low ten bits of a locale id are its language: 0x1009 gives 9, English, and 0x0C07 gives 7,
  // German. The code page then follows from the language.
  EXPECT_EQ(AnsiCodePage(0x1009), 1252u) << "an unknown English locale";
  EXPECT_EQ(AnsiCodePage(0x0C07), 1252u) << "an unknown German locale";
  EXPECT_EQ(PrimaryLangId(1031), LANG_GERMAN);
  EXPECT_EQ(PrimaryLangId(2057), LANG_ENGLISH);
  EXPECT_EQ(PrimaryLangId(1041), LANG_JAPANESE);
  EXPECT_EQ(PrimaryLangId(1025), LANG_ARABIC);
  EXPECT_EQ(PrimaryLangId(1037), LANG_HEBREW);

  testing::ScopedServices services;
  EXPECT_EQ(GetThreadLocale(), 1033u);
  EXPECT_EQ(GetACP(), 1252u);
  services->systemLocale = 1041;
  services->uiLanguage = 1036;
  SetThreadLocale(2057);
  // The code page follows the system locale 1041; the thread locale 2057, set just before, would
  // give 1252.
  EXPECT_EQ(GetACP(), 932u);
  EXPECT_EQ(GetUserDefaultUILanguage(), 1036);
  EXPECT_EQ(GetThreadLocale(), 2057u);
  EXPECT_EQ(GetSystemDefaultLCID(), 1041u);
}

}  // namespace
}  // namespace win
