/*
 * Turns coordinate differences into clockwise angles from the y axis, and folds angles about zero.
 */
#include "survey/common/Azimuth.h"

#include <cmath>
#include <numbers>

namespace survey {

double GridAzimuth(double x1, double y1, double x2, double y2) {
  double t = std::numbers::pi / 2 - std::atan2(y2 - y1, x2 - x1);
  if (t < 0) t += 2 * std::numbers::pi;
  return t;
}

double GridAzimuthOfPoints(const PlanePoint& from, const PlanePoint& to) {
  return GridAzimuth(from[0], from[1], to[0], to[1]);
}

double AngleWithinHalfTurn(double angle) {
  const double reduced = std::remainder(angle, kFullCircle);
  // The remainder may be exactly -π; it becomes π, so a half turn has one value.
  return reduced <= -std::numbers::pi ? reduced + kFullCircle : reduced;
}

}  // namespace survey
