#include "survey/common/PlainValue.h"

namespace survey {

HRESULT PutValue(com::Variant& slot, const com::Variant& value) {
  if (HRESULT hr = VariantCopy(&slot, &value); FAILED(hr)) slot = com::Variant::Error(hr);
  return S_OK;
}

HRESULT GetValue(const com::Variant& slot, com::Variant* value) {
  if (!value) return E_POINTER;
  // The copy replaces whatever `value` held; only a failed one leaves it to clear.
  HRESULT hr = VariantCopy(value, &slot);
  if (FAILED(hr)) VariantClear(value);
  return hr;
}

HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results) {
  if (!results) return E_POINTER;
  *results = nullptr;
  if (!slot) return E_FAIL;
  return slot->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(results));
}

}  // namespace survey
