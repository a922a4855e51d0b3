/*
 * Takes the measurement, its target and the rejection values, and gives the stored references back
 * through PointSetup and GetMeasurement.
 */
#include "CRejectedPolarMeasurement.h"

#include "HandOut.h"

namespace survey {

void CRejectedPolarMeasurement::SetMeasurement(IPolarMeasurement* measurement,
                                               ISurveyCoordinate* target) {
  measurement_ = measurement;
  target_ = target;
}

void CRejectedPolarMeasurement::SetRejectionValues(const com::Variant& value1,
                                                   const com::Variant& value2) {
  rejection1_ = value1;
  rejection2_ = value2;
}

HRESULT CRejectedPolarMeasurement::PointSetup(IPointSetup** setup) {
  return HandOutReference(setup_, setup);
}

// Either part may be missing; the caller learns that from a null out, not from the result.
HRESULT CRejectedPolarMeasurement::GetMeasurement(IPolarMeasurement** measurement,
                                                  ISurveyCoordinate** target) {
  // Both pointers are checked before either is written, so a call with one null leaves the other
  // out untouched.
  if (!measurement || !target) return E_POINTER;
  *measurement = nullptr;
  *target = nullptr;
  // Both outs are null by now, so a part that was never set is skipped and the call still
  // succeeds.
  if (measurement_)
    if (HRESULT hr = measurement_.CopyTo(measurement); FAILED(hr)) return hr;
  if (target_)
    if (HRESULT hr = target_.CopyTo(target); FAILED(hr)) return hr;
  return S_OK;
}

}  // namespace survey
