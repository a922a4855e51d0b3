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
  // kName: the name of the value before it, one not in the table of known names.
  enum class Form : uint8_t { kBits, kText, kVariant, kName };
  struct Entry {
    uint8_t known;  // in the table of known names, or kUnknown: the next entry holds the name
    Form form;
    VARTYPE type;  // of the bits
    union {
      uint64_t bits;
      std::byte* text;  // a pooled text, for kText and kName
      com::Variant* variant;
    };
  };

  // The entry of the name's value; size() when none holds it.
  size_t IndexOf(std::string_view name) const;
  // The name of an entry whose name is not a known one.
  std::string_view UnknownName(size_t index) const;
  static com::Variant ValueOf(const Entry& entry);
  static void HoldValue(Entry& entry, const com::Variant& value);
  static void FreeValue(Entry& entry);

  ShortList<Entry> entries_;
};

}  // namespace surveycore
