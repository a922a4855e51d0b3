// PolarValueRecord: one instrument line in the values the coordinate conversion works with:
// radians and the working linear unit, Hz on the instrument's circle (clockwise), V a zenith
// angle, and the ValueFlags bits of the values that are computed or given. A value whose bit is
// clear is not read.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

struct PolarValueRecord {
  double hzAngle = 0.0;
  double vAngle = 0.0;
  double slopeDistance = 0.0;
  double horizontalDistance = 0.0;
  double rodHeight = 0.0;
  int32_t hzAngleType = kHzAngleClockwise;
  int32_t vAngleType = kVAngleZenith;
  com::Variant date;
  int32_t flags = 0;
};

}  // namespace survey
