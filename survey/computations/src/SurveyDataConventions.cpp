#include "SurveyDataConventions.h"

#include <cmath>

#include "com/ClassRegistry.h"
#include "surveycore/ScalarReferenceEnvironment.h"

namespace survey {

HRESULT PutValue(com::Variant& slot, const com::Variant& value) {
  if (HRESULT hr = VariantCopy(&slot, &value); FAILED(hr)) slot = com::Variant::Error(hr);
  return S_OK;
}

HRESULT GetValue(const com::Variant& slot, com::Variant* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  return VariantCopy(value, &slot);
}

bool ReadNumber(const com::Variant& value, double* number) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  com::Variant changed;
  if (FAILED(VariantChangeType(&changed, &value, 0, VT_R8))) return false;
  *number = changed.dblVal;
  return true;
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
    if (!slot) return E_FAIL;
  }
  return slot.CopyTo(unit);
}

HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results) {
  if (!results) return E_POINTER;
  *results = nullptr;
  if (!slot) return E_FAIL;
  return slot->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(results));
}

}  // namespace survey
