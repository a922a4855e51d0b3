#include "FixedDecimals.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace surveycore {
namespace {

constexpr int kMostFastDecimals = 12;
constexpr int kLongestUint64 = 20;
constexpr uint64_t kPowersOfTen[kMostFastDecimals + 1] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// `value` (below 10^count) as `count` digits, leading zeros kept, ending at `end`; two at a time,
// as the log writes millions.
void WriteDecimals(char* end, uint64_t value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (count) *--end = static_cast<char>('0' + value);
}

char* Slow(char* at, double value, int decimals) {
  return std::to_chars(at, at + kLongestFixed, value, std::chars_format::fixed, decimals).ptr;
}

}  // namespace

char* WriteFixed(char* at, double value, int decimals) {
  if (decimals < 0 || decimals > kMostFastDecimals) return Slow(at, value, decimals);
  const auto bits = std::bit_cast<uint64_t>(value);
  const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) return Slow(at, value, decimals);
  // value = mantissa * 2^exponent exactly.
  const uint64_t mantissa = biased ? fraction | uint64_t{1} << 52 : fraction;
  const int exponent = (biased ? biased : 1) - 1075;
  if (exponent > 0) return Slow(at, value, decimals);
  // mantissa * 10^decimals < 2^93; scaled by 2^exponent it is rounded to an integer.
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
  const int shift = -exponent;
  unsigned __int128 rounded = 0;
  if (shift == 0) {
    rounded = scaled;
  } else if (shift < 100) {
    rounded = scaled >> shift;
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  }  // else below half a unit of the last decimal: zero
  if (rounded >> 64 != 0) return Slow(at, value, decimals);

  const auto digits = static_cast<uint64_t>(rounded);
  if (bits >> 63) *at++ = '-';
  at = std::to_chars(at, at + kLongestUint64, digits / kPowersOfTen[decimals]).ptr;
  if (decimals == 0) return at;
  *at++ = '.';
  WriteDecimals(at + decimals, digits % kPowersOfTen[decimals], decimals);
  return at + decimals;
}

}  // namespace surveycore
