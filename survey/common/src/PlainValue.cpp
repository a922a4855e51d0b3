#include "survey/common/PlainValue.h"

#include <utility>

#include "com/FailureInjection.h"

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

HRESULT PlainSlot::Put(const com::Variant& value) {
  // A number is kept without a copy made first; a failed copy is kept as PutValue keeps it.
  if (value.IsPlainBits()) {
    const HRESULT copied = com::InjectedResult("VariantCopy");
    Free();
    vt_ = FAILED(copied) ? VARTYPE{VT_ERROR} : value.vt;
    bits_ = FAILED(copied) ? com::Variant::Error(copied).ullVal : value.ullVal;
    return S_OK;
  }
  com::Variant copy;
  PutValue(copy, value);
  com::Variant* whole = copy.IsPlainBits() ? nullptr : new com::Variant(std::move(copy));
  Free();
  if (whole) {
    boxed_ = true;
    variant_ = whole;
  } else {
    vt_ = copy.vt;
    bits_ = copy.ullVal;
  }
  return S_OK;
}

HRESULT PlainSlot::Get(com::Variant* value) const {
  if (boxed_) return GetValue(*variant_, value);
  if (!value) return E_POINTER;
  // A number is written in place, as GetValue's copy leaves it.
  if (HRESULT hr = com::InjectedResult("VariantCopy"); FAILED(hr)) {
    VariantClear(value);
    return hr;
  }
  // Only a value holding more than its bits has anything to let go of: most gets go into an
  // empty variant.
  if (!value->IsPlainBits()) value->Clear();
  value->vt = vt_;
  value->ullVal = bits_;
  return S_OK;
}

com::Variant PlainSlot::Value() const {
  return boxed_ ? *variant_ : com::Variant::PlainBits(vt_, bits_);
}

HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results) {
  if (!results) return E_POINTER;
  *results = nullptr;
  if (!slot) return E_FAIL;
  return slot->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(results));
}

}  // namespace survey
