#include "PrivateDataObjectValues.h"

#include <algorithm>
#include <utility>

namespace surveycore {

namespace {

// Whether the variant is its type and its eight bytes, nothing more.
bool PrivateValueFitsInPlace(const com::Variant& value) {
  return value.bstrVal.IsNull() && !value.punkVal && !value.parray && value.decVal == DECIMAL{};
}

}  // namespace

PrivateDataObjectValues::~PrivateDataObjectValues() {
  for (const Entry& entry : entries_)
    if (entry.whole) delete entry.variant;
}

HRESULT PrivateDataObjectValues::Get(int32_t field, com::Variant* value) const {
  auto found = std::lower_bound(entries_.begin(), entries_.end(), field,
                                [](const Entry& entry, int32_t key) { return entry.field < key; });
  if (found == entries_.end() || found->field != field) {
    static const com::Variant kEmpty{};
    return VariantCopy(value, &kEmpty);
  }
  if (found->whole) return VariantCopy(value, found->variant);
  com::Variant inPlace;
  inPlace.vt = found->vt;
  inPlace.ullVal = found->bits;
  return VariantCopy(value, &inPlace);
}

HRESULT PrivateDataObjectValues::Put(int32_t field, const com::Variant& value) {
  com::Variant copy;
  if (HRESULT hr = VariantCopy(&copy, &value); FAILED(hr)) return hr;
  auto found = std::lower_bound(entries_.begin(), entries_.end(), field,
                                [](const Entry& entry, int32_t key) { return entry.field < key; });
  if (found == entries_.end() || found->field != field) {
    // An object gets a few of its fields: grown two at a time, it keeps little unused room.
    if (entries_.size() == entries_.capacity()) {
      const auto at = found - entries_.begin();
      entries_.reserve(entries_.size() + 2);
      found = entries_.begin() + at;
    }
    Entry added{};
    added.field = field;
    found = entries_.insert(found, added);
  }
  com::Variant* boxed = PrivateValueFitsInPlace(copy) ? nullptr : new com::Variant(std::move(copy));
  if (found->whole) delete found->variant;
  found->whole = boxed != nullptr;
  if (boxed) {
    found->variant = boxed;
  } else {
    found->vt = copy.vt;
    found->bits = copy.ullVal;
  }
  return S_OK;
}

}  // namespace surveycore
