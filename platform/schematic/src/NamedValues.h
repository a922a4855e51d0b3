// NamedValues: the values stored under key names (ignoring case), in the
// order they were first stored.
#pragma once

#include <string>
#include <vector>

#include "com/Variant.h"
#include "schematic/Lists.h"

namespace schematic {

class NamedValues {
 public:
  struct Entry {
    std::string name;
    com::Variant value;
  };

  com::Variant Get(const std::string& name, bool* found) const;
  void Set(const std::string& name, const com::Variant& value);
  void Remove(const std::string& name);
  const std::vector<Entry>& Entries() const { return entries_; }
  // Values that hold `old` hold `replacement` from now on.
  void ReplaceObject(IUnknown* old, IUnknown* replacement);
  // Drops every value, so that objects stored by the caller are released.
  void Clear() { entries_.clear(); }

  // The name of a key item; refuses a null key.
  static std::string KeyName(IVxUserData* key);

 private:
  std::vector<Entry> entries_;
};

}  // namespace schematic
