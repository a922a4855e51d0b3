// Settings: the settings a builder, rule type or layout algorithm keeps for
// itself: its defaults, overlaid with copies of the values handed to it, so
// the caller's set is never changed through the object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/PropertySet.h"

namespace schematic {

using SettingList = std::vector<std::pair<std::string, com::Variant>>;

// Every name and value of a set, in listing order (none for null).
SettingList ReadSettings(IPropertySet* set);
// A new set holding `settings` in order.
com::ComPtr<IPropertySet> MakeSettings(const SettingList& settings);

class Settings {
 public:
  explicit Settings(SettingList defaults);

  // The set handed out: pages and callers edit it in place.
  const com::ComPtr<IPropertySet>& Current() const { return current_; }
  com::ComPtr<IPropertySet> Defaults() const { return MakeSettings(defaults_); }
  // The defaults, then each value of `given` copied over them (null: defaults only).
  void Assign(IPropertySet* given);
  // The current value of `name`; Empty when the set lacks it.
  com::Variant Value(const std::string& name) const;

 private:
  SettingList defaults_;
  com::ComPtr<IPropertySet> current_;
};

}  // namespace schematic
