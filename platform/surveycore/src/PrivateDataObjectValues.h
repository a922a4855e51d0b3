// PrivateDataObjectValues: the values of a generic data object that keeps a record of its own (one
// no set holds, or one its set let go; a set keeps its records' values in columns,
// PrivateDataColumns), one per field written. A field never written takes no room, and a value
// that is only a type and eight bytes (numbers, dates, booleans, errors, empty and null) is kept in
// place, as is a text of up to eight bytes; a longer text keeps only its characters, and objects,
// decimals and arrays keep their whole variant. The value of the lowest field is kept in place, so
// that an object of one value needs no list. The values its layers keep apart from the fields
// (LayerSlotKey) are kept alike, below every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "ShortList.h"
#include "com/Variant.h"

namespace surveycore {

class PrivateDataObjectValues {
 public:
  PrivateDataObjectValues() = default;
  PrivateDataObjectValues(const PrivateDataObjectValues&) = delete;
  PrivateDataObjectValues& operator=(const PrivateDataObjectValues&) = delete;
  ~PrivateDataObjectValues();

  // A copy of the value of `field` into `value`, empty for a field never written; the copy's
  // failure is returned.
  HRESULT Get(int32_t field, com::Variant* value) const;
  // Whether `field` holds a value that is not empty.
  bool Holds(int32_t field) const {
    const Entry* entry = Find(field);
    return entry && (entry->held != Held::kInPlace || entry->vt != VT_EMPTY);
  }
  // Stores a copy of `value` as the value of `field`; the failure to copy a value not kept in
  // place is returned.
  HRESULT Put(int32_t field, const com::Variant& value);
  // One past the highest field written.
  size_t Bound() const {
    const int32_t top = !more_.empty() ? more_.back().field : first_.field;
    return top >= 0 ? static_cast<size_t>(top) + 1 : 0;
  }
  // The key of a layer's value `slot` (0 up), which Get and Put take in place of a field.
  static constexpr int32_t LayerSlotKey(int32_t slot) { return -1 - slot; }

 private:
  enum class Held : uint8_t {
    kInPlace,    // the type and `bits`
    kShortText,  // a string, its `shortLength` characters in `chars`
    kText,       // a string, its length and characters at `text`
    kVariant,    // the variant `variant` points to
  };
  static constexpr int32_t kNoField = INT32_MIN;
  struct Entry {
    int32_t field = kNoField;
    VARTYPE vt = VT_EMPTY;  // of a value kept in place
    Held held = Held::kInPlace;
    uint8_t shortLength = 0;
    union {
      uint64_t bits = 0;
      char chars[sizeof(uint64_t)];
      std::byte* text;        // owned
      com::Variant* variant;  // owned
    };
  };
  static_assert(sizeof(Entry) == 16);

  // Frees what the entry owns.
  static void Release(const Entry& entry);

  static bool FieldBelow(const Entry& entry, int32_t field) { return entry.field < field; }
  // The entry of `field`, or null.
  const Entry* Find(int32_t field) const;
  Entry* Find(int32_t field) { return const_cast<Entry*>(std::as_const(*this).Find(field)); }
  // A new entry for `field`, which has none, in its place among the others.
  Entry& Insert(int32_t field);

  Entry first_;            // the lowest key's; none when no value, and then `more_` is empty
  ShortList<Entry> more_;  // keys rising, above `first_`'s
};

}  // namespace surveycore
