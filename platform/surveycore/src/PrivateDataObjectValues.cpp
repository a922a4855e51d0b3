#include "PrivateDataObjectValues.h"

#include <algorithm>
#include <memory>

#include "ObjectListRoom.h"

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

HRESULT PrivateDataObjectValues::Put(int32_t field, const com::Variant& value, size_t* usualCount) {
  // A number is kept by its bits; only what owns more is copied into a variant of its own.
  std::unique_ptr<com::Variant> boxed;
  if (!PrivateValueFitsInPlace(value)) {
    boxed = std::make_unique<com::Variant>();
    if (HRESULT hr = VariantCopy(boxed.get(), &value); FAILED(hr)) return hr;
  }
  auto found = std::lower_bound(entries_.begin(), entries_.end(), field,
                                [](const Entry& entry, int32_t key) { return entry.field < key; });
  if (found == entries_.end() || found->field != field) {
    const auto at = found - entries_.begin();
    MakeRoomForOne(entries_, usualCount ? *usualCount : 0);
    Entry added{};
    added.field = field;
    found = entries_.insert(entries_.begin() + at, added);
    if (usualCount) *usualCount = entries_.size();
  }
  if (found->whole) delete found->variant;
  found->whole = boxed != nullptr;
  if (boxed) {
    found->variant = boxed.release();
  } else {
    found->vt = value.vt;
    found->bits = value.ullVal;
  }
  return S_OK;
}

}  // namespace surveycore
