// The value flag word of the survey computations: which values of a coordinate or a polar
// measurement are given.
#pragma once

#include <cstdint>

#include "com/HResult.h"

struct IPolarMeasurement;
struct ISurveyCoordinate;

namespace survey {

inline constexpr int32_t kPositionGiven = 0x1;  // Easting and Northing
inline constexpr int32_t kHeightGiven = 0x2;
inline constexpr int32_t kHzAngleGiven = 0x8;
inline constexpr int32_t kVAngleGiven = 0x10;
inline constexpr int32_t kSlopeDistanceGiven = 0x20;
inline constexpr int32_t kRodHeightGiven = 0x40;

// The Hz angle, V angle, slope distance and rod height bits of the values that are neither empty
// nor null and change to a double. E_INVALIDARG without a measurement.
HRESULT GetPolarMeasurementFlags(IPolarMeasurement* measurement, int32_t* flags);

// The position bit when Easting and Northing are both VT_R8, the height bit when Height is;
// no other type counts. E_INVALIDARG without a coordinate.
HRESULT GetCoordinateFlags(ISurveyCoordinate* coordinate, int32_t* flags);

}  // namespace survey
