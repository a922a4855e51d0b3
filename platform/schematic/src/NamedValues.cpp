/*
 * Keeps a small ordered list of name and value pairs, searched from the front with case ignored.
 * Values pass through CopyValue on the way in and out.
 */
#include "NamedValues.h"

#include <algorithm>

#include "EffectTable.h"
#include "Member.h"
#include "win/Text.h"

namespace schematic {

com::Variant NamedValues::Get(const std::string& name, bool* found) const {
  for (const Entry& e : entries_) {
    if (win::EqualsNoCase(e.name, name)) {
      *found = true;
      return CopyValue(e.value);
    }
  }
  *found = false;
  return {};
}

void NamedValues::Set(const std::string& name, const com::Variant& value) {
  // Copied before the search, so a failing copy leaves the entries as they were.
  com::Variant copy = CopyValue(value);
  for (Entry& e : entries_) {
    if (win::EqualsNoCase(e.name, name)) {
      // An existing entry keeps its place and the spelling it was first stored with.
      e.value = std::move(copy);
      return;
    }
  }
  entries_.push_back(Entry{name, std::move(copy)});
}

void NamedValues::Remove(const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return win::EqualsNoCase(e.name, name); });
}

void NamedValues::ReplaceObject(IUnknown* old, IUnknown* replacement) {
  for (Entry& e : entries_) {
    if (e.value.vt != VT_UNKNOWN && e.value.vt != VT_DISPATCH) continue;
    // Compares COM identity, so two different interface pointers to one object still match.
    if (!e.value.punkVal || !com::IsSameObject(e.value.punkVal.Get(), old)) continue;
    e.value =
        e.value.vt == VT_DISPATCH ? com::Variant::Dispatch(replacement) : com::Variant(replacement);
  }
}

std::string NamedValues::KeyName(IVxUserData* key) {
  if (!key) Refuse(E_INVALIDARG, "A named value needs a key.");
  com::Bstr name;
  com::ThrowIfFailed(key->Name(&name));
  return name.str();
}

}  // namespace schematic
