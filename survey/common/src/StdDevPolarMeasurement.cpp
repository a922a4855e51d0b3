/*
 * Copies the standard deviations of targets, angles and distances from another polar measurement
 * object into this one through CopyValues.
 */
#include "survey/common/StdDevPolarMeasurement.h"

#include "survey/common/CopyValues.h"

namespace survey {

HRESULT CStdDevPolarMeasurement::CopyFrom(IStdDevPolarMeasurement* other) {
  if (!other) return E_INVALIDARG;
  using I = IStdDevPolarMeasurement;
  // Each pair must name the getter and setter of the same value, since the pairing alone decides
  // where a value lands.
  return CopyValues<I>(other, this, std::pair{&I::StdDevTarget1, &I::SetStdDevTarget1},
                       std::pair{&I::StdDevTarget2, &I::SetStdDevTarget2},
                       std::pair{&I::StdDevHzAngle, &I::SetStdDevHzAngle},
                       std::pair{&I::StdDevHzAngle2, &I::SetStdDevHzAngle2},
                       std::pair{&I::StdDevVAngle, &I::SetStdDevVAngle},
                       std::pair{&I::StdDevVAngle2, &I::SetStdDevVAngle2},
                       std::pair{&I::StdDevDistance, &I::SetStdDevDistance},
                       std::pair{&I::StdDevDistance2, &I::SetStdDevDistance2});
}

}  // namespace survey
