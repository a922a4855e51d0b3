// Numbers exactly as std::to_chars writes them, a double in fixed notation with a given number
// of decimals (correctly rounded, ties to even), but by integer arithmetic where the scaled value
// fits in 64 bits and with the digits written in 32 bits: the engine's log writes several such
// numbers for each observation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace surveycore {

// The longest double in fixed notation, with its decimals.
constexpr size_t kLongestFixed = 400;

// Writes `value` with `decimals` decimals at `at`, which has room for kLongestFixed characters;
// the end of what was written.
char* WriteFixed(char* at, double value, int decimals);
// Writes `value` as std::to_chars does at `at`, which has room for 11 characters; the end.
char* WriteInteger(char* at, int32_t value);

}  // namespace surveycore
