/*
 * Stores effect values in flat lists searched from the front, keyed by code or by name and code.
 * Set replaces an existing entry in place and otherwise appends, so a key has one entry and keeps
 * its position. Values are copied on the way in and out, so callers do not share a variant with
 * the table.
 */
#include "EffectTable.h"

#include <algorithm>

#include "com/ComError.h"
#include "win/Text.h"

namespace schematic {

com::Variant CopyValue(const com::Variant& value) {
  com::Variant copy;
  com::ThrowIfFailed(VariantCopy(&copy, &value));
  return copy;
}

bool EffectTable::IsSet(LONG code) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.code == code; });
}

com::Variant EffectTable::Get(LONG code) const {
  for (const Entry& e : entries_)
    if (e.code == code) return CopyValue(e.value);
  return {};
}

void EffectTable::Set(LONG code, const com::Variant& value) {
  // Copied before the table is touched, so a failed copy leaves the old value and the list as they
  // were.
  com::Variant copy = CopyValue(value);
  for (Entry& e : entries_) {
    if (e.code == code) {
      e.value = std::move(copy);
      return;
    }
  }
  entries_.push_back(Entry{code, std::move(copy)});
}

void EffectTable::Remove(LONG code) {
  std::erase_if(entries_, [&](const Entry& e) { return e.code == code; });
}

// Matches "Pole1" and "POLE1" as one name when the codes are equal.
std::vector<NamedEffectTable::Entry>::const_iterator NamedEffectTable::Find(const std::string& name,
                                                                            LONG code) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.code == code && win::EqualsNoCase(e.name, name);
  });
}

bool NamedEffectTable::IsSet(const std::string& name, LONG code) const {
  return Find(name, code) != entries_.end();
}

com::Variant NamedEffectTable::Get(const std::string& name, LONG code) const {
  auto it = Find(name, code);
  return it == entries_.end() ? com::Variant() : CopyValue(it->value);
}

void NamedEffectTable::Set(const std::string& name, LONG code, const com::Variant& value) {
  com::Variant copy = CopyValue(value);
  auto it = Find(name, code);
  if (it != entries_.end()) {
    // Find returns a const iterator, so its position is used to reach the entry for writing. The
    // name keeps the spelling it was first set with.
    entries_[it - entries_.begin()].value = std::move(copy);
    return;
  }
  entries_.push_back(Entry{name, code, std::move(copy)});
}

void NamedEffectTable::Remove(const std::string& name, LONG code) {
  std::erase_if(entries_,
                [&](const Entry& e) { return e.code == code && win::EqualsNoCase(e.name, name); });
}

}  // namespace schematic
