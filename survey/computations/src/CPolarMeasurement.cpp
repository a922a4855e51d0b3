/*
 * Holds the parts of a polar measurement that are more than a plain put or get: type codes,
 * copying from another measurement, the attached results and the units. Values and units are
 * separate state, so changing a unit reinterprets the stored number rather than converting it. The
 * two copy overloads split the data by interface, and a full copy takes a call to each, besides
 * the one for the standard deviations.
 */
#include "CPolarMeasurement.h"

#include "survey/common/CopyValues.h"
#include "surveycore/UnitCode.h"

namespace survey {

HRESULT CPolarMeasurement::SetHzAngleType(int32_t type) {
  hzAngleType_ = type;
  return S_OK;
}

HRESULT CPolarMeasurement::HzAngleType(int32_t* type) {
  if (!type) return E_POINTER;
  *type = hzAngleType_;
  return S_OK;
}

HRESULT CPolarMeasurement::SetVAngleType(int32_t type) {
  vAngleType_ = type;
  return S_OK;
}

HRESULT CPolarMeasurement::VAngleType(int32_t* type) {
  if (!type) return E_POINTER;
  *type = vAngleType_;
  return S_OK;
}

HRESULT CPolarMeasurement::CopyFrom(IPolarMeasurement* other) {
  if (!other) return E_INVALIDARG;
  using I = IPolarMeasurement;
  // Each pair names the getter to read on the source and the setter to write here, so a new
  // property needs its own pair or it is left behind. No unit or result object is in the list:
  // this object keeps its own.
  return CopyValues<I>(
      other, this, std::pair{&I::HzAngle, &I::SetHzAngle}, std::pair{&I::VAngle, &I::SetVAngle},
      std::pair{&I::SlopeDistance, &I::SetSlopeDistance},
      std::pair{&I::RodHeight, &I::SetRodHeight}, std::pair{&I::HzAngleType, &I::SetHzAngleType},
      std::pair{&I::VAngleType, &I::SetVAngleType}, std::pair{&I::Date, &I::SetDate});
}

HRESULT CPolarMeasurement::CopyFrom(IPolarMeasurementOffsets* other) {
  if (!other) return E_INVALIDARG;
  using I = IPolarMeasurementOffsets;
  return CopyValues<I>(other, this, std::pair{&I::OffsetUp, &I::SetOffsetUp},
                       std::pair{&I::OffsetRight, &I::SetOffsetRight},
                       std::pair{&I::OffsetAlong, &I::SetOffsetAlong});
}

HRESULT CPolarMeasurement::SetResults(IUnknown* results) {
  // Null is accepted here and detaches the current result object.
  results_ = results;
  return S_OK;
}

HRESULT CPolarMeasurement::HzAngleUnit(IScalarReference** unit) {
  // The code passed is the default for this quantity: radian for both angles, meter for both
  // lengths.
  return GetUnit(hzAngleUnit_, surveycore::kUnitRadian, unit);
}

HRESULT CPolarMeasurement::VAngleUnit(IScalarReference** unit) {
  return GetUnit(vAngleUnit_, surveycore::kUnitRadian, unit);
}

HRESULT CPolarMeasurement::SlopeDistanceUnit(IScalarReference** unit) {
  return GetUnit(slopeDistanceUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CPolarMeasurement::RodHeightUnit(IScalarReference** unit) {
  return GetUnit(rodHeightUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CPolarMeasurement::SetHzAngleUnit(IScalarReference* unit) {
  // Only the reference changes: a stored angle of 1.5 stays 1.5 under the new unit. Null empties
  // the slot, which puts the measurement back to having no unit set.
  hzAngleUnit_ = unit;
  return S_OK;
}

HRESULT CPolarMeasurement::SetVAngleUnit(IScalarReference* unit) {
  vAngleUnit_ = unit;
  return S_OK;
}

HRESULT CPolarMeasurement::SetSlopeDistanceUnit(IScalarReference* unit) {
  slopeDistanceUnit_ = unit;
  return S_OK;
}

HRESULT CPolarMeasurement::SetRodHeightUnit(IScalarReference* unit) {
  rodHeightUnit_ = unit;
  return S_OK;
}

}  // namespace survey
