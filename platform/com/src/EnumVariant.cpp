/*
 * Walks a fixed list of variants for callers of IEnumVARIANT. The list is immutable and shared
 * between an enumerator and its clones, so a clone adds only its own position. The methods keep
 * that position at or below the list's size, which Skip relies on when it subtracts.
 */
#include "com/EnumVariant.h"
#include "com/OutParam.h"

#include <algorithm>

namespace com {

EnumVariant::EnumVariant(std::vector<Variant> items)
    : items_(std::make_shared<const std::vector<Variant>>(std::move(items))) {}

EnumVariant::EnumVariant(std::shared_ptr<const std::vector<Variant>> items, size_t position)
    : items_(std::move(items)), position_(position) {}

HRESULT EnumVariant::Next(ULONG count, Variant* items, ULONG* fetched) {
  if (fetched) *fetched = 0;
  if (count > 0 && !items) return E_POINTER;
  ULONG done = 0;
  while (done < count && position_ < items_->size()) {
    if (HRESULT hr = VariantCopy(&items[done], &(*items_)[position_]); FAILED(hr)) {
      // A failed copy undoes the whole call: when the third copy fails, the two made are cleared
      // and the position goes back by 2.
      for (ULONG i = 0; i < done; ++i) items[i].Clear();
      position_ -= done;
      return hr;
    }
    ++done;
    ++position_;
  }
  if (fetched) *fetched = done;
  return done == count ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Skip(ULONG count) {
  size_t left = items_->size() - position_;
  position_ += std::min<size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT EnumVariant::Clone(IEnumVARIANT** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  ComPtr<EnumVariant> copy;
  if (HRESULT hr = MakeObject(&copy, items_, position_); FAILED(hr)) return hr;
  *out = copy.Detach();
  return S_OK;
}

}  // namespace com
