// OwnValues: the values a survey object keeps itself, beside those of the object it aggregates.
// An object holds a few, so they are a short list; a name the objects know is a number into one
// table of those names, and only another name (one a file holds) is kept as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ObjectValues.h"
#include "com/Variant.h"

namespace surveycore {

class OwnValues {
 public:
  // The value held under `name`; empty when there is none.
  const com::Variant& Get(std::string_view name) const;
  // Holds `value` under `name`, in place of the one held before.
  void Set(std::string_view name, const com::Variant& value);
  // Appends every value, its name after kOwnValuePrefix.
  void AppendTo(NamedValues& values) const;

 private:
  struct Known {
    uint8_t name;  // in the table of known names
    com::Variant value;
  };
  struct Other {
    std::string name;
    com::Variant value;
  };
  std::vector<Known> known_;
  std::vector<Other> others_;
};

}  // namespace surveycore
