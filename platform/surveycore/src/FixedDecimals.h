// A double in fixed notation with a given number of decimals, exactly as std::to_chars writes it
// (correctly rounded, ties to even), but by integer arithmetic where the scaled value fits in 64
// bits: the engine's log writes several such numbers for each observation.
#pragma once

#include <cstddef>

namespace surveycore {

// The longest double in fixed notation, with its decimals.
constexpr size_t kLongestFixed = 400;

// Writes `value` with `decimals` decimals at `at`, which has room for kLongestFixed characters;
// the end of what was written.
char* WriteFixed(char* at, double value, int decimals);

}  // namespace surveycore
