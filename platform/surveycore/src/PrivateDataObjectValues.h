// PrivateDataObjectValues: the values a generic data object holds, one per field written. A
// field never written takes no room, and a value that is only a type and eight bytes (numbers,
// dates, booleans, errors, empty and null) is kept in place, as is a text of up to eight bytes; a
// longer text keeps only its characters, and objects, decimals and arrays keep their whole variant.
// A set of a million objects of twenty fields each holds what was written, sixteen bytes a value
// (and a longer text its length and characters), not twenty variants of 88 bytes each. The value of
// the lowest field is kept in the object itself, so that an object of one value needs no list.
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
  // Stores a copy of `value` as the value of `field`; the failure to copy a value not kept in
  // place is returned. `usualCount`, when given, is the number of values the set's latest object
  // with more than one came to hold: the room made at once for the others, then this object's
  // count once it has more than one.
  HRESULT Put(int32_t field, const com::Variant& value, size_t* usualCount);
  // One past the highest field written.
  size_t Bound() const {
    return !more_.empty() ? more_.back().field + 1 : first_.field >= 0 ? first_.field + 1 : 0;
  }

 private:
  enum class Held : uint8_t {
    kInPlace,    // the type and `bits`
    kShortText,  // a string, its `shortLength` characters in `chars`
    kText,       // a string, its length and characters at `text`
    kVariant,    // the variant `variant` points to
  };
  struct Entry {
    int32_t field = -1;     // -1 for none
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
  Entry& Insert(int32_t field, size_t* usualCount);

  Entry first_;            // the lowest field's; none when no value, and then `more_` is empty
  ShortList<Entry> more_;  // fields rising, above `first_`'s
};

}  // namespace surveycore
