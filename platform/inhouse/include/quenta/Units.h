// Units: lengths between the display unit codes, and numbers read from texts.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenta {

// Codes of the display units that the unit lists offer. Symbols hold lengths in points.
inline constexpr int32_t kUnitInches = 1;
inline constexpr int32_t kUnitPoints = 2;
inline constexpr int32_t kUnitMillimeters = 7;
inline constexpr int32_t kUnitCentimeters = 8;

// `value` in unit `from` expressed in unit `to` (72 points and 25.4 millimetres to the inch).
// A code that is not one of the four leaves the value as it is.
double ConvertUnits(double value, int32_t from, int32_t to);

// The number that `text` starts with (after blanks; "." is the decimal point whatever the
// locale, as the pages write "%.4f"), else 0. The two flags are the callers' 0, 0.
double StringToValue(std::string_view text, int32_t flags = 0, int32_t reserved = 0);

}  // namespace quenta
