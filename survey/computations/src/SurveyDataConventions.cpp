/*
 * Converts variants to doubles and back, and makes a unit object once for each slot that holds it.
 * ReadCoordinateNumber only fetches the value and leaves the judging to ReadNumber, so the result
 * of either tells whether `number` was written.
 */
#include "SurveyDataConventions.h"

#include <cmath>

#include "com/ClassRegistry.h"
#include "surveycore/ScalarReferenceEnvironment.h"

namespace survey {

bool ReadNumber(const com::Variant& value, double* number) {
  // VariantChangeType turns VT_EMPTY into 0, so an unset value has to be told apart before the
  // conversion.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  com::Variant changed;
  if (FAILED(VariantChangeType(&changed, &value, 0, VT_R8))) return false;
  *number = changed.dblVal;
  return true;
}

bool ReadCoordinateNumber(ISurveyCoordinate* coordinate,
                          HRESULT (ISurveyCoordinate::*get)(com::Variant*), double* number) {
  com::Variant value;
  (coordinate->*get)(&value);
  return ReadNumber(value, number);
}

com::Variant NumberValue(double number) {
  return std::isnan(number) ? com::Variant() : com::Variant(number);
}

HRESULT GetUnit(com::ComPtr<IScalarReference>& slot, int32_t code, IScalarReference** unit) {
  if (!unit) return E_POINTER;
  *unit = nullptr;
  if (!slot) {
    com::ComPtr<IScalarReferenceEnvironment> environment;
    if (FAILED(CoCreateInstance(surveycore::ScalarReferenceEnvironment::kClsid, nullptr,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IScalarReferenceEnvironment::kIid,
                                environment.ReleaseAndGetVoidAddress())))
      return E_FAIL;
    environment->PredefinedReference(code, slot.ReleaseAndGetAddressOf());
    // A slot left null is an error now but is tried again at the next request.
    if (!slot) return E_FAIL;
  }
  // The caller gets a reference of its own to release; the slot keeps its own.
  return slot.CopyTo(unit);
}

}  // namespace survey
