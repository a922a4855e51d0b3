/*
 * Compares the survey core's own number writers, character by character, with what std::to_chars
 * gives for the same input. Fixed and Expected take the same arguments, so a test only has to call
 * both and compare the strings. A table covers chosen rounding cases and is also checked against
 * printf's output, while loops cover random values, ties and the neighbours of powers of ten. The
 * random generators have fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "../src/FixedDecimals.h"
#include "PrintedAsPrintf.h"

namespace {

std::string Fixed(double value, int decimals) {
  // The buffer has to take very long results: 1e300 with 2 decimals is 301 digits, a point and 2
  // more digits, 304 characters in all.
  char text[surveycore::kLongestFixed];
  return std::string(text, surveycore::WriteFixed(text, value, decimals));
}

std::string Expected(double value, int decimals) {
  char text[surveycore::kLongestFixed];
  return std::string(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

TEST(FixedDecimals, writes_what_to_chars_and_printf_write) {
  // Rounding can carry through the whole number: 9.99999999995 at 10 decimals turns every nine
  // over and gains a digit, giving 10.0000000000. 0.15 gives 0.1 because the nearest double lies
  // just below it.
  struct Case {
    double value;
    int decimals;
    const char* text;  // null: whatever to_chars writes
  };
  // Ties go to the even digit (0.125 is exact, 0.15 is not a tie), signs stay on zeros.
  const Case cases[] = {
      {0.0, 4, "0.0000"},
      {-0.0, 4, "-0.0000"},
      {-0.00001, 4, "-0.0000"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {0.15, 1, "0.1"},
      {458.137, 7, "458.1370000"},
      {1.1513258336, 10, "1.1513258336"},
      {0.000072515570, 12, "0.000072515570"},
      {9.99999999995, 10, "10.0000000000"},
      {99.99999, 4, "100.0000"},
      {-9.99999999995, 10, "-10.0000000000"},
      {-0.5, 0, "-0"},
      {-1234.56785, 4, nullptr},
      {0.0000001, 7, "0.0000001"},
      {-0.0000100, 7, "-0.0000100"},
      {123456789.123456789, 4, "123456789.1235"},
      {6378137.0, 3, "6378137.000"},
      {1e300, 2, nullptr},
      {std::numeric_limits<double>::denorm_min(), 12, "0.000000000000"},
      {1e18, 7, nullptr},
      {0.5, 20, nullptr},
  };
  for (const Case& c : cases) {
    if (c.text) {
      EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(Fixed(c.value, c.decimals), Expected(c.value, c.decimals));
    EXPECT_EQ(Fixed(c.value, c.decimals), surveycore_test::PrintedAsPrintf(c.value, c.decimals));
  }
  EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 4), "inf");
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::quiet_NaN(), 4),
            Expected(-std::numeric_limits<double>::quiet_NaN(), 4));
}

TEST(FixedDecimals, agrees_with_to_chars_over_random_values_and_ties) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> decimals(0, 14), exponent(-60, 70);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 400000; ++i) {
    const int d = decimals(random);
    // Magnitudes run from far below the last decimal up to about 1.2e21, which is 2 to the power
    // 70.
    double value = std::ldexp(unit(random), exponent(random));
    if (i % 4 == 0) value = std::bit_cast<double>(random());  // any bits at all
    if (i % 4 == 1) {
      // A tie: an odd number of halves of the last decimal, exact in binary when small.
      const auto halves = static_cast<int64_t>(random() % 2000001) * 2 + 1;
      value = static_cast<double>(halves) / 2.0 / std::pow(10.0, d % 4) * (i % 8 == 1 ? -1 : 1);
    }
    ASSERT_EQ(Fixed(value, d), Expected(value, d)) << std::hexfloat << value << " " << d;
  }
}

// Even at 10000000000001 a double holds the added quarter exactly, so the decimals have one right
// answer at every length.
TEST(FixedDecimals, whole_parts_of_every_length_keep_their_digits) {
  // Either side of each power of ten, where the count of digits changes.
  for (uint64_t power = 1; power <= 10000000000000ULL; power *= 10)
    for (const uint64_t whole : {power - 1, power, power + 1})
      for (const double value : {static_cast<double>(whole), static_cast<double>(whole) + 0.25})
        for (const int d : {0, 2, 4, 10})
          ASSERT_EQ(Fixed(value, d), Expected(value, d)) << whole << " " << d;
}

TEST(FixedDecimals, integers_are_written_as_to_chars_writes_them) {
  auto written = [](int32_t value) {
    // Eleven characters are exactly the longest result, -2147483648, with no room for a
    // terminating null.
    char text[11];
    return std::string(text, surveycore::WriteInteger(text, value));
  };
  auto expected = [](int32_t value) {
    char text[11];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  // The smallest value is written as a subtraction because 2147483648 does not fit an int, and its
  // literal would have a wider type than the rest of the list.
  for (const int32_t value :
       {0, 7, -7, 9, 10, 99, 100, -100, 999999, 1000000, 2147483647, -2147483647 - 1})
    EXPECT_EQ(written(value), expected(value));
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    // Every length of either sign.
    const auto magnitude = static_cast<int32_t>(random() >> (1 + random() % 31));
    // The shift of at least one bit keeps the magnitude within 31 bits, so negating it cannot
    // overflow. The smallest int32_t is therefore never drawn here and is covered by the list
    // above.
    const int32_t value = random() % 2 ? -magnitude : magnitude;
    ASSERT_EQ(written(value), expected(value)) << value;
  }
}

}  // namespace
