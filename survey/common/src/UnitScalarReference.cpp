#include "survey/common/UnitScalarReference.h"

#include "com/ClassRegistry.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/ScalarValueConverter.h"

namespace survey {
namespace {

constexpr DWORD kSurveyCoreContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

HRESULT ToNumber(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {
    *number = value.dblVal;
    return S_OK;
  }
  com::Variant changed;
  if (HRESULT hr = VariantChangeType(&changed, &value, 0, VT_R8); FAILED(hr)) return hr;
  *number = changed.dblVal;
  return S_OK;
}

template <class T>
HRESULT CreateSurveyCoreObject(REFCLSID clsid, com::ComPtr<T>* object) {
  return CoCreateInstance(clsid, nullptr, kSurveyCoreContext, T::kIid,
                          object->ReleaseAndGetVoidAddress());
}

}  // namespace

HRESULT CompareScalarValues(IScalarReference* firstUnit, const com::Variant& first,
                            IScalarReference* secondUnit, const com::Variant& second,
                            int32_t* order) {
  if (!order) return E_POINTER;
  if (first.IsNull() || second.IsNull()) {
    *order = first.IsNull() ? (second.IsNull() ? kEqual : kFirstNull) : kSecondNull;
    return S_OK;
  }
  double a = 0.0, b = 0.0;
  if (HRESULT hr = ToNumber(first, &a); FAILED(hr)) return hr;
  if (HRESULT hr = ToNumber(second, &b); FAILED(hr)) return hr;
  if (firstUnit && secondUnit) {
    com::ComPtr<IScalarValueConverter> converter;
    HRESULT hr = CreateSurveyCoreObject(surveycore::ScalarValueConverter::kClsid, &converter);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = converter->SetReferences(firstUnit, secondUnit))) return hr;
    if (FAILED(hr = converter->Convert(com::Variant(), a, &a))) return hr;
  }
  // Exact on purpose: callers decide about tolerances. A NaN orders as "smaller".
  *order = a == b ? kEqual : (a > b ? kFirstGreater : kFirstSmaller);
  return S_OK;
}

HRESULT SetVariantNull(com::Variant& value) {
  value = com::Variant::Null();
  return S_OK;
}

}  // namespace survey
