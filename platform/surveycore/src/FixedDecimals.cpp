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
constexpr uint64_t kHundredMillion = 100000000;

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// `value` (below 10^Count) as Count digits, leading zeros kept, ending at `end`: two at a time
// in 32 bits, unrolled, as the log writes millions.
template <int Count>
void WriteDigitsOf(char* end, uint32_t value) {
  if constexpr (Count >= 2) {
    const auto high = static_cast<uint32_t>(uint64_t{value} * 1374389535 >> 37);  // value / 100
    std::memcpy(end - 2, &kDigitPairs[2 * (value - high * 100)], 2);
    WriteDigitsOf<Count - 2>(end - 2, high);
  } else if constexpr (Count == 1) {
    end[-1] = static_cast<char>('0' + value);
  }
}

// The same for a count known only when running, at most ten.
void WriteDigits(char* end, uint32_t value, int count) {
  switch (count) {
    case 1:
      return WriteDigitsOf<1>(end, value);
    case 2:
      return WriteDigitsOf<2>(end, value);
    case 3:
      return WriteDigitsOf<3>(end, value);
    case 4:
      return WriteDigitsOf<4>(end, value);
    case 5:
      return WriteDigitsOf<5>(end, value);
    case 6:
      return WriteDigitsOf<6>(end, value);
    case 7:
      return WriteDigitsOf<7>(end, value);
    case 8:
      return WriteDigitsOf<8>(end, value);
    case 9:
      return WriteDigitsOf<9>(end, value);
    case 10:
      return WriteDigitsOf<10>(end, value);
    default:
      return;
  }
}

// The number of digits of `value`, at least one: from its bits (log10 2 is about 1233 / 4096),
// less one below that power of ten.
int DigitCount(uint32_t value) {
  const uint32_t odd = value | 1;  // as many digits, 0 one
  const int guess = std::bit_width(odd) * 1233 >> 12;
  return guess + 1 - (odd < kPowersOfTen[guess]);
}

// `value` (below 10^count, count at most 16) as `count` digits ending at `end`: the low eight
// apart, so that each part is written in 32 bits.
void WriteLongDigits(char* end, uint64_t value, int count) {
  if (count <= 8) return WriteDigits(end, static_cast<uint32_t>(value), count);
  const uint64_t high = value / kHundredMillion;
  WriteDigitsOf<8>(end, static_cast<uint32_t>(value - high * kHundredMillion));
  WriteDigits(end - 8, static_cast<uint32_t>(high), count - 8);
}

// `value` as to_chars writes it.
char* WriteUnsigned(char* at, uint64_t value) {
  if (value >> 32) return std::to_chars(at, at + kLongestUint64, value).ptr;
  const auto small = static_cast<uint32_t>(value);
  const int count = DigitCount(small);
  WriteDigits(at + count, small, count);
  return at + count;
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
    // Half a unit less one, and one more where the unit is odd, carry a tie to even and anything
    // more than half up (both stay below 2^101).
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    rounded = (scaled + (half - 1) + ((scaled >> shift) & 1)) >> shift;
  }  // else below half a unit of the last decimal: zero
  if (rounded >> 64 != 0) return Slow(at, value, decimals);

  const auto digits = static_cast<uint64_t>(rounded);
  if (bits >> 63) *at++ = '-';
  const uint64_t whole = digits / kPowersOfTen[decimals];
  at = WriteUnsigned(at, whole);
  if (decimals == 0) return at;
  *at++ = '.';
  WriteLongDigits(at + decimals, digits - whole * kPowersOfTen[decimals], decimals);
  return at + decimals;
}

char* WriteInteger(char* at, int32_t value) {
  if (value < 0) *at++ = '-';
  // The magnitude in 32 bits, the most negative value's too.
  const auto magnitude = static_cast<uint32_t>(value);
  return WriteUnsigned(at, value < 0 ? 0u - magnitude : magnitude);
}

}  // namespace surveycore
