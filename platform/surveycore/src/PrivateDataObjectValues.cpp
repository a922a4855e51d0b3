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
  if (first_.whole) delete first_.variant;
  for (const Entry& entry : more_)
    if (entry.whole) delete entry.variant;
}

const PrivateDataObjectValues::Entry* PrivateDataObjectValues::Find(int32_t field) const {
  if (field >= 0 && field == first_.field) return &first_;
  auto found = std::lower_bound(more_.begin(), more_.end(), field, FieldBelow);
  return found != more_.end() && found->field == field ? &*found : nullptr;
}

PrivateDataObjectValues::Entry& PrivateDataObjectValues::Insert(int32_t field, size_t* usualCount) {
  Entry added;
  added.field = field;
  if (first_.field < 0) {
    first_ = added;
    return first_;
  }
  MakeRoomForOneMore(more_, usualCount);
  Entry* at = &first_;
  if (field < first_.field) {
    more_.insert(more_.begin(), first_);
    first_ = added;
  } else {
    at = &*more_.insert(std::lower_bound(more_.begin(), more_.end(), field, FieldBelow), added);
  }
  if (usualCount) *usualCount = 1 + more_.size();
  return *at;
}

HRESULT PrivateDataObjectValues::Get(int32_t field, com::Variant* value) const {
  const Entry* found = Find(field);
  if (!found) {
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
  Entry* found = Find(field);
  if (!found) found = &Insert(field, usualCount);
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
