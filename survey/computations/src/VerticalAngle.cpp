/*
 * Folds a face II reading onto face I, then takes it from the horizon, in place.
 */
#include "VerticalAngle.h"

#include <cstdint>
#include <limits>
#include <numbers>

#include "surveycore/PolarMeasurement.h"

namespace survey {

void VerticalAngleToElevation(IPolarMeasurement* measurement, double* angle) {
  if (!angle) return;
  if (!measurement) {
    *angle = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  constexpr double pi = std::numbers::pi;
  int32_t type = 0;
  measurement->VAngleType(&type);
  double& v = *angle;
  if (type == kVAngleZenith) {
    // 3π/2 folds to π/2, which is elevation 0.
    if (v > pi) v = 2 * pi - v;  // face II
    v = pi / 2 - v;
  } else if (type == kVAngleZenithReadsPi) {
    // The zenith reads π here: π/2 folds to 3π/2, elevation 0.
    if (v < pi) v = 2 * pi - v;  // face II
    v = 3 * pi / 2 - v;
  }
}

}  // namespace survey
