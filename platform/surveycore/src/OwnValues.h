// OwnValues: the values a survey object keeps itself, beside those of the object it aggregates.
// An import makes a survey object for every record of a book and each holds a few values, so
// they are one pointer to a short list of pooled entries: a number or a text is kept in its
// bits or its characters rather than in a variant, and a name the objects know is a number into
// one table of those names. Only another name (one a file holds) is kept as text, in an entry of
// its own after its value's, and only another value (an object, an array) as a variant of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ObjectValues.h"
#include "ShortList.h"
#include "ValueSlot.h"
#include "com/Variant.h"

namespace surveycore {

class OwnValues {
 public:
  OwnValues() = default;
  OwnValues(const OwnValues&) = delete;
  OwnValues& operator=(const OwnValues&) = delete;
  ~OwnValues();

  // The value held under `name`; empty when there is none.
  com::Variant Get(std::string_view name) const;
  // Holds `value` under `name`, in place of the one held before.
  void Set(std::string_view name, const com::Variant& value);
  // Appends every value, its name after kOwnValuePrefix: those under known names first, each
  // group in the order the values were put (one put again keeps its place; one taken away and
  // put again comes last).
  void AppendTo(NamedValues& values) const;

 private:
  // The slot of the name's value; size() when none holds it. A slot's tag is its name's number
  // in the table of known names, or kUnknown: then the next slot holds the name (a kName slot).
  size_t IndexOf(std::string_view name) const;

  ShortList<ValueSlot> entries_;
};

}  // namespace surveycore
