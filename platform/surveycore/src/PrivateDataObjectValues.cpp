#include "PrivateDataObjectValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#include "ObjectListRoom.h"
#include "com/ObjectPool.h"

namespace surveycore {

namespace {

// Whether the variant is a string and nothing more, so that its characters say all of it.
bool PrivateValueIsPlainText(const com::Variant& value) {
  return value.vt == VT_BSTR && !value.bstrVal.IsNull() && !value.punkVal && !value.parray &&
         value.decVal == DECIMAL{} && value.ullVal == 0 &&
         value.bstrVal.str().size() <= std::numeric_limits<uint32_t>::max();
}

// A text is kept as its length followed by its characters, in one pooled block of their size.
std::byte* StoreText(std::string_view text) {
  const auto length = static_cast<uint32_t>(text.size());
  auto* stored = static_cast<std::byte*>(com::PoolAllocate(sizeof length + length));
  if (!stored) throw std::bad_alloc();
  std::memcpy(stored, &length, sizeof length);
  std::memcpy(stored + sizeof length, text.data(), length);
  return stored;
}

std::string_view StoredText(const std::byte* stored) {
  uint32_t length = 0;
  std::memcpy(&length, stored, sizeof length);
  return {reinterpret_cast<const char*>(stored + sizeof length), length};
}

}  // namespace

void PrivateDataObjectValues::Release(const Entry& entry) {
  if (entry.held == Held::kVariant) delete entry.variant;
  if (entry.held == Held::kText)
    com::PoolFree(entry.text, sizeof(uint32_t) + StoredText(entry.text).size());
}

PrivateDataObjectValues::~PrivateDataObjectValues() {
  Release(first_);
  for (const Entry& entry : more_) Release(entry);
}

const PrivateDataObjectValues::Entry* PrivateDataObjectValues::Find(int32_t field) const {
  if (field != kNoField && field == first_.field) return &first_;
  auto found = std::lower_bound(more_.begin(), more_.end(), field, FieldBelow);
  return found != more_.end() && found->field == field ? &*found : nullptr;
}

PrivateDataObjectValues::Entry& PrivateDataObjectValues::Insert(int32_t field, size_t* usualCount) {
  Entry added;
  added.field = field;
  if (first_.field == kNoField) {
    first_ = added;
    return first_;
  }
  MakeRoomForOneMore(more_, usualCount);
  Entry* at = &first_;
  if (field < first_.field) {
    more_.insert(more_.begin(), first_);
    first_ = added;
  } else {
    at = more_.insert(std::lower_bound(more_.begin(), more_.end(), field, FieldBelow), added);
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
  if (found->held == Held::kVariant) return VariantCopy(value, found->variant);
  com::Variant stored;
  if (found->held == Held::kShortText) {
    stored = com::Variant(com::Bstr(std::string_view(found->chars, found->shortLength)));
  } else if (found->held == Held::kText) {
    stored = com::Variant(com::Bstr(StoredText(found->text)));
  } else {
    stored = com::Variant::PlainBits(found->vt, found->bits);
  }
  return VariantCopy(value, &stored);
}

HRESULT PrivateDataObjectValues::Put(int32_t field, const com::Variant& value, size_t* usualCount) {
  // A number is kept by its bits and a text by its characters; only what owns more is copied into
  // a variant of its own.
  Entry made;
  if (PrivateValueIsPlainText(value)) {
    const std::string_view text = value.bstrVal.str();
    if (text.size() <= sizeof made.chars) {
      made.held = Held::kShortText;
      made.shortLength = static_cast<uint8_t>(text.size());
      std::memcpy(made.chars, text.data(), text.size());
    } else {
      made.held = Held::kText;
      made.text = StoreText(text);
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
  if (!found) found = &Insert(field, usualCount);
  Release(*found);
  made.field = field;
  *found = made;
  return S_OK;
}

}  // namespace surveycore
