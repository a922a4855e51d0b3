/*
 * Stores, finds and copies out values by field key. Reads and writes share one lookup: the lowest
 * key sits in `first_`, the others are found by binary search in `more_`. A write builds its new
 * entry in full before it touches the stored one. Entries are copied as plain bits and free
 * nothing by themselves, so what they own must be released by hand, once.
 */
#include "PrivateDataObjectValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#include "ObjectListRoom.h"
#include "PrivateDataText.h"

namespace surveycore {

void PrivateDataObjectValues::Release(const Entry& entry) {
  if (entry.held == Held::kVariant) delete entry.variant;
  if (entry.held == Held::kText) FreePrivateText(entry.text);
}

PrivateDataObjectValues::~PrivateDataObjectValues() {
  Release(first_);
  for (const Entry& entry : more_) Release(entry);
}

const PrivateDataObjectValues::Entry* PrivateDataObjectValues::Find(int32_t field) const {
  // An unset `first_` carries kNoField itself; without the first test a search for that key would
  // find it.
  if (field != kNoField && field == first_.field) return &first_;
  auto found = std::lower_bound(more_.begin(), more_.end(), field, FieldBelow);
  return found != more_.end() && found->field == field ? &*found : nullptr;
}

PrivateDataObjectValues::Entry& PrivateDataObjectValues::Insert(int32_t field) {
  Entry added;
  added.field = field;
  if (first_.field == kNoField) {
    first_ = added;
    return first_;
  }
  MakeRoomForOneMore(more_);
  Entry* at = &first_;
  // With key 3 in `first_`, adding -1 moves 3 to the front of `more_`; whatever the entry owns
  // goes with its bits.
  if (field < first_.field) {
    more_.insert(more_.begin(), first_);
    first_ = added;
  } else {
    at = more_.insert(std::lower_bound(more_.begin(), more_.end(), field, FieldBelow), added);
  }
  return *at;
}

HRESULT PrivateDataObjectValues::Get(int32_t field, com::Variant* value) const {
  const Entry* found = Find(field);
  if (!found) {
    static const com::Variant kEmpty{};
    return VariantCopy(value, &kEmpty);
  }
  if (found->held == Held::kVariant) return VariantCopy(value, found->variant);
  com::Variant stored;
  if (found->held == Held::kShortText) {
    stored = com::Variant(com::Bstr(std::string_view(found->chars, found->shortLength)));
  } else if (found->held == Held::kText) {
    stored = com::Variant(com::Bstr(StoredPrivateText(found->text)));
  } else {
    stored = com::Variant::PlainBits(found->vt, found->bits);
  }
  return VariantCopy(value, &stored);
}

HRESULT PrivateDataObjectValues::Put(int32_t field, const com::Variant& value) {
  // A number is kept by its bits and a text by its characters; only what owns more is copied into
  // a variant of its own.
  Entry made;
  if (PrivateValueIsPlainText(value)) {
    const std::string_view text = value.bstrVal.str();
    // Eight characters fit in place, nine do not. An empty text becomes a string of length 0, so
    // it reads back as a string.
    if (text.size() <= sizeof made.chars) {
      made.held = Held::kShortText;
      made.shortLength = static_cast<uint8_t>(text.size());
      std::memcpy(made.chars, text.data(), text.size());
    } else {
      made.held = Held::kText;
      made.text = StorePrivateText(text);
    }
  } else if (!value.IsPlainBits()) {
    auto boxed = std::make_unique<com::Variant>();
    if (HRESULT hr = VariantCopy(boxed.get(), &value); FAILED(hr)) return hr;
    made.held = Held::kVariant;
    made.variant = boxed.release();
  } else {
    made.vt = value.vt;
    made.bits = value.ullVal;
  }
  Entry* found = Find(field);
  if (!found) found = &Insert(field);
  // The old value is freed only now, so a failed copy above leaves it stored. A newly inserted
  // entry owns nothing yet.
  Release(*found);
  made.field = field;
  *found = made;
  return S_OK;
}

}  // namespace surveycore
