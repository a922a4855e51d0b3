// Decimal numbers read bit for bit as std::from_chars reads them, whichever way they are read.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "survey/converters/DecimalNumber.h"

namespace {

using survey::converters::ReadDecimal;

// What from_chars reads from the whole of `text`, when finite.
std::optional<double> FromChars(const std::string& text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
    return std::nullopt;
  return number;
}

void ExpectSameAsFromChars(const std::string& text) {
  const std::optional<double> expected = FromChars(text);
  const std::optional<double> read = ReadDecimal(text);
  ASSERT_EQ(read.has_value(), expected.has_value()) << text;
  // Bit for bit: -0 is not 0, and the last bit of the rounding counts.
  if (read) {
    EXPECT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(*expected)) << text;
  }
}

TEST(DecimalNumber, edge_cases_read_as_from_chars_reads_them) {
  const char* const cases[] = {
      // Plain numbers, signs and zeros.
      "0", "-0", "-0.000", "5000.000", "0.1", "0.3", "-12.5", "359.5959", "1.", "007.50",
      // Around the largest integer a double holds, and the 19 and 20 digit limits.
      "9007199254740992", "9007199254740993", "-9007199254740993", "900719925474099.3",
      "0.9007199254740993", "1234567890123456789", "9999999999999999999", "0.0000000000000000001",
      "00000000000000000001", "18446744073709551616", "0.12345678901234567890123",
      // Other forms from_chars takes.
      ".5", "-.5", "1e3", "1E-5", "2.5e+2", "4.9406564584124654e-324", "1.7976931348623157e308",
      // Texts it does not take, or not whole, or not as a finite number.
      "", "-", ".", "-.", "+1", " 1", "1 ", "1,5", "1..2", "1.2.3", "--1", "0x10", "12a", "1e",
      "inf", "-inf", "nan", "1e400", "-1e400"};
  for (const char* text : cases) ExpectSameAsFromChars(text);
}

TEST(DecimalNumber, random_numbers_read_as_from_chars_reads_them) {
  // Up to 22 digits with the point anywhere, so that both ways of reading are taken often.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> length(1, 22), digit(0, 9), coin(0, 1);
  for (int i = 0; i < 200000; ++i) {
    const int digits = length(random);
    std::uniform_int_distribution<int> pointAt(0, digits);
    const int point = coin(random) ? pointAt(random) : -1;
    std::string text = coin(random) ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    ExpectSameAsFromChars(text);
  }
}

}  // namespace
