// Effects (graphic parameters) by code, and effects of named parts (sub
// symbols, poles) by (name, code). Values are kept exactly as set, type and
// integer width included; entries list in the order they were first set.
#pragma once

#include <string>
#include <vector>

#include "com/Variant.h"

namespace schematic {

class EffectTable {
 public:
  struct Entry {
    LONG code;
    com::Variant value;
  };

  bool IsSet(LONG code) const;
  // Empty when unset.
  com::Variant Get(LONG code) const;
  void Set(LONG code, const com::Variant& value);
  // Removing an unset code changes nothing.
  void Remove(LONG code);
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// Effects of parts named by text; names compare ignoring case.
class NamedEffectTable {
 public:
  struct Entry {
    std::string name;
    LONG code;
    com::Variant value;
  };

  bool IsSet(const std::string& name, LONG code) const;
  com::Variant Get(const std::string& name, LONG code) const;
  void Set(const std::string& name, LONG code, const com::Variant& value);
  void Remove(const std::string& name, LONG code);
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry>::const_iterator Find(const std::string& name, LONG code) const;
  std::vector<Entry> entries_;
};

// A variant copy that reports a failed copy as a ComError.
com::Variant CopyValue(const com::Variant& value);

}  // namespace schematic
