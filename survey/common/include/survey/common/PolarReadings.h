// A polar measurement's values read into PolarReadings (survey/types/ProvisionalSights.h) through
// its interfaces, as CoordUtil::GetPolarValues reads a measurement and the provisional pass's
// sights read the measurements they stand for.
#pragma once

#include "survey/types/ProvisionalSights.h"

struct IPolarMeasurement;
struct IPolarMeasurementOffsets;

namespace survey {

// The values the measurement gives as VT_R8, and the type of each angle given (0 when the type
// cannot be had); the units and offsets are left as they are.
void ReadPolarValues(IPolarMeasurement* measurement, PolarReadings* readings);
// The offsets, read only where the vertical angle and slope distance are given (else 0).
void ReadPolarOffsets(IPolarMeasurementOffsets* offsets, PolarReadings* readings);

}  // namespace survey
