/*
 * Reads the number at the start of a text and ignores what follows it. A small state machine
 * copies the acceptable characters into a buffer, and from_chars then converts that buffer. Text
 * without a leading number gives 0, and so does a number outside the range of a double.
 */
#include "grid/LeadingNumber.h"

#include <charconv>
#include <string>

namespace designer {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Blanks are dropped even between digits, so "1 2" reads as 12, and "-1.5D2 km" reads as -150.
double LeadingNumber(std::string_view text) {
  // The characters of the number, blanks dropped, in the form from_chars reads.
  std::string number;
  enum class Part { Sign, Whole, Fraction, ExponentSign, Exponent } part = Part::Sign;
  for (char c : text) {
    if (IsBlank(c)) continue;
    if ((c == '+' || c == '-') && (part == Part::Sign || part == Part::ExponentSign)) {
      // A plus is swallowed because from_chars does not accept one at the start.
      if (c == '-') number += c;
      part = part == Part::Sign ? Part::Whole : Part::Exponent;
    } else if (IsDigit(c) && part != Part::ExponentSign) {
      number += c;
      if (part == Part::Sign) part = Part::Whole;
    } else if (IsDigit(c)) {
      number += c;
      part = Part::Exponent;
    } else if (c == '.' && (part == Part::Sign || part == Part::Whole)) {
      number += c;
      part = Part::Fraction;
    } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') &&
               (part == Part::Whole || part == Part::Fraction)) {
      // The letters E and D both become the 'e' that from_chars expects.
      number += 'e';
      part = Part::ExponentSign;
    } else {
      break;
    }
  }
  // from_chars reads the longest number at the start, so "1e" gives 1 and "-" nothing.
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace designer
