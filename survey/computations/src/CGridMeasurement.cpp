/*
 * Copies values between grid measurements and keeps the objects attached to one: a result object
 * and a unit for each of four values. Numbers and units are stored apart, and no method here
 * converts a number when its unit changes.
 */
#include "CGridMeasurement.h"

#include "survey/common/CopyValues.h"
#include "surveycore/UnitCode.h"

namespace survey {

// The northing difference comes first here, though the easting difference leads the interface;
// the date is the measurement's own and is not copied.
HRESULT CGridMeasurement::CopyFrom(IGridMeasurement* other) {
  if (!other) return E_INVALIDARG;
  using I = IGridMeasurement;
  // Each pair joins a getter of the source to the matching setter of this object. Units and
  // attached results are not listed, so this object keeps its own; a caller who needs the source's
  // units must set them as well.
  return CopyValues<I>(other, this, std::pair{&I::DeltaNorthing, &I::SetDeltaNorthing},
                       std::pair{&I::DeltaEasting, &I::SetDeltaEasting},
                       std::pair{&I::DeltaHeight, &I::SetDeltaHeight},
                       std::pair{&I::RodHeight, &I::SetRodHeight});
}

HRESULT CGridMeasurement::SetResults(IUnknown* results) {
  results_ = results;
  return S_OK;
}

HRESULT CGridMeasurement::DeltaEastingUnit(IScalarReference** unit) {
  return GetUnit(deltaEastingUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CGridMeasurement::DeltaNorthingUnit(IScalarReference** unit) {
  return GetUnit(deltaNorthingUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CGridMeasurement::DeltaHeightUnit(IScalarReference** unit) {
  return GetUnit(deltaHeightUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CGridMeasurement::RodHeightUnit(IScalarReference** unit) {
  return GetUnit(rodHeightUnit_, surveycore::kUnitMeter, unit);
}

// Null empties the member, which is its state in a new object, so the getter is back at its meter
// default.
HRESULT CGridMeasurement::SetDeltaEastingUnit(IScalarReference* unit) {
  deltaEastingUnit_ = unit;
  return S_OK;
}

HRESULT CGridMeasurement::SetDeltaNorthingUnit(IScalarReference* unit) {
  deltaNorthingUnit_ = unit;
  return S_OK;
}

HRESULT CGridMeasurement::SetDeltaHeightUnit(IScalarReference* unit) {
  deltaHeightUnit_ = unit;
  return S_OK;
}

HRESULT CGridMeasurement::SetRodHeightUnit(IScalarReference* unit) {
  rodHeightUnit_ = unit;
  return S_OK;
}

}  // namespace survey
