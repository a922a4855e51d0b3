#include "survey/converters/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace survey::converters {
namespace {

// As many digits as a 64-bit integer holds whatever they are.
constexpr size_t kMostPlainDigits = 19;
// The powers of ten up to that many fraction digits: a double holds them exactly (up to 1e22).
constexpr double kPowersOfTen[kMostPlainDigits + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                       1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                       1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
// A double holds every integer up to this one.
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;

// Adds the digits of `text` from `at` on to `integer` and moves `at` behind them; their number.
size_t TakeDigits(std::string_view text, size_t& at, uint64_t& integer) {
  const size_t first = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    integer = integer * 10 + static_cast<uint64_t>(text[at] - '0');  // wraps only past the limit
  return at - first;
}

// A plain [-]digits[.digits] text whose digits make an integer a double holds exactly. Its value
// is that integer divided by an exact power of ten: one correctly rounded division, the number
// from_chars reads (Clinger's fast path). nullopt for any other text.
std::optional<double> ReadPlainDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  size_t at = negative ? 1 : 0;
  uint64_t integer = 0;
  const size_t wholeDigits = TakeDigits(text, at, integer);
  size_t fractionDigits = 0;
  if (wholeDigits > 0 && at < text.size() && text[at] == '.')
    fractionDigits = TakeDigits(text, ++at, integer);
  if (at != text.size() || wholeDigits == 0 || wholeDigits + fractionDigits > kMostPlainDigits ||
      integer > kLargestExactInteger)
    return std::nullopt;
  const double value = static_cast<double>(integer) / kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
  if (const std::optional<double> plain = ReadPlainDecimal(text)) return plain;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
    return std::nullopt;
  return number;
}

}  // namespace survey::converters
