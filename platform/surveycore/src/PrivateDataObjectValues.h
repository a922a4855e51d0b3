// PrivateDataObjectValues: the values a generic data object holds, one per field written. A
// field never written takes no room, and a value that is only a type and eight bytes (numbers,
// dates, booleans, errors, empty and null) is kept in place; text, objects, decimals and arrays
// keep their whole variant. A set of a million objects of twenty fields each holds what was
// written, sixteen bytes a value, not twenty variants of 88 bytes each.
#pragma once

#include <cstdint>
#include <vector>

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
  // place is returned. `usualCount`, when given, is the number of values the latest object of the
  // set came to hold: the room made at once, then this object's count once it has a new field.
  HRESULT Put(int32_t field, const com::Variant& value, size_t* usualCount);
  // One past the highest field written.
  size_t Bound() const { return entries_.empty() ? 0 : entries_.back().field + 1; }

 private:
  struct Entry {
    int32_t field;
    VARTYPE vt;  // of a value kept in place
    bool whole;  // the value is the variant `variant` points to
    union {
      uint64_t bits;          // a value kept in place
      com::Variant* variant;  // owned
    };
  };
  static_assert(sizeof(Entry) == 16);

  std::vector<Entry> entries_;  // fields rising
};

}  // namespace surveycore
