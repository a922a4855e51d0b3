/*
 * Checks unit conversion and the reading of numbers from text. Both are forgiving: an unknown unit
 * code returns the value unchanged, and text without a leading number gives zero.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "quenta/Units.h"
#include "win/Locale.h"
#include "win/testing/ScopedServices.h"

namespace quenta {
namespace {

TEST(UnitsTest, converts_between_the_four_units) {
  struct Case {
    double value;
    int32_t from;
    int32_t to;
    double expected;
  };
  const Case cases[] = {
      {72.0, kUnitPoints, kUnitInches, 1.0},
      {1.0, kUnitInches, kUnitMillimeters, 25.4},
      {10.0, kUnitMillimeters, kUnitCentimeters, 1.0},
      {2.54, kUnitCentimeters, kUnitPoints, 72.0},
      {32767.0, kUnitPoints, kUnitInches, 455.097222222},
      {-3.5, kUnitPoints, kUnitPoints, -3.5},
  };
  // The tolerance allows for rounding in the factors. For example, 2.54 centimetres are one inch,
  // hence 72 points, and 32767 points divided by 72 give 455.097222222 inches.
  for (const Case& c : cases)
    EXPECT_NEAR(ConvertUnits(c.value, c.from, c.to), c.expected, 1e-9)
        << c.value << " " << c.from << " -> " << c.to;
}

TEST(UnitsTest, another_unit_code_leaves_the_value) {
  EXPECT_EQ(ConvertUnits(12.5, 3, kUnitPoints), 12.5);
  EXPECT_EQ(ConvertUnits(12.5, kUnitInches, 0), 12.5);
}

TEST(UnitsTest, string_to_value_reads_the_leading_number_else_zero) {
  struct Case {
    const char* text;
    double expected;
  };
  // Reading skips leading blanks, accepts a sign and an exponent, and stops at the first character
  // that does not fit: "2.5e2pt" gives 250 and "1,5" gives 1.
  const Case cases[] = {{"1.23456", 1.23456}, {"12abc", 12.0}, {"abc", 0.0}, {"", 0.0},
                        {"  -4.5", -4.5},     {"+7", 7.0},     {"1,5", 1.0}, {"2.5e2pt", 250.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(StringToValue(c.text, 0, 0), c.expected) << c.text;
}

TEST(UnitsTest, string_to_value_keeps_the_point_under_a_decimal_comma_locale) {
  win::testing::ScopedServices services;
  win::SetThreadLocale(1031);  // German: the comma separates decimals
  services->userLocale = 1031;
  // The C run-time's numbers too, where the machine has the locale.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // If the locale is not installed, setlocale returns null and changes nothing, so the checks
  // still hold. The earlier name was copied into a string because this call may overwrite the
  // buffer it came from.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(StringToValue("1.23456", 0, 0), 1.23456);
  EXPECT_DOUBLE_EQ(StringToValue("1,23456", 0, 0), 1.0);
  // The C locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
}  // namespace quenta
