// Grid azimuths between plane points, and differences of angles.
#pragma once

#include <array>
#include <numbers>

namespace survey {

// Easting and northing of a plane point.
using PlanePoint = std::array<double, 2>;

// One whole turn in radians.
inline constexpr double kFullCircle = 2.0 * std::numbers::pi;

// The azimuth from (x1, y1) to (x2, y2) in radians, in [0, 2π): clockwise from grid north (+y)
// toward east (+x). Equal points give π/2. No range checks: a NaN gives NaN.
double GridAzimuth(double x1, double y1, double x2, double y2);
double GridAzimuthOfPoints(const PlanePoint& from, const PlanePoint& to);

// An angle or a difference of azimuths brought into (-π, π].
double AngleWithinHalfTurn(double angle);

}  // namespace survey
