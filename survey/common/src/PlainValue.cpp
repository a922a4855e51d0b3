#include "survey/common/PlainValue.h"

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

HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results) {
  if (!results) return E_POINTER;
  *results = nullptr;
  if (!slot) return E_FAIL;
  return slot->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(results));
}

}  // namespace survey
