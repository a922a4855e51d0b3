// IndexBounds: a box's bounds in the 32-bit floats an R-tree keeps, each rounded outwards so that
// the box holds what it bounds. A spatial index rebuilt in one pass rounds four bounds a row: the
// step to the next float is taken on its bits here, where std::nextafter is a call.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace surveycore {

// The float next to `f` upwards or downwards, as std::nextafter gives it towards an infinity.
// `f` is no NaN.
inline float NextFloat(float f, bool up) {
  if (f == 0)
    return up ? std::numeric_limits<float>::denorm_min()
              : -std::numeric_limits<float>::denorm_min();
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  // Away from zero where the step goes the way of the sign.
  if ((f > 0) == up)
    ++bits;
  else
    --bits;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The largest float at most `value`, and the smallest at least it.
inline float RoundedDown(double value) {
  const float f = static_cast<float>(value);
  return f > value ? NextFloat(f, false) : f;
}

inline float RoundedUp(double value) {
  const float f = static_cast<float>(value);
  return f < value ? NextFloat(f, true) : f;
}

}  // namespace surveycore
