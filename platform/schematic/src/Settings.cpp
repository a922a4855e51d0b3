/*
 * Copies property sets to and from plain lists, and builds each object's current settings from its
 * defaults and the values given to it.
 */
#include "Settings.h"

#include "com/ComError.h"
#include "com/SafeArray.h"

namespace schematic {

SettingList ReadSettings(IPropertySet* set) {
  SettingList out;
  if (!set) return out;
  com::Variant names, values;
  com::ThrowIfFailed(set->GetAllValues(&names, &values));
  if (!names.parray || !values.parray) return out;
  // Names and values are paired by index, so the value array must be at least as long as the name
  // array.
  for (uint32_t i = 0; i < names.parray->ElementCount(); ++i)
    out.emplace_back(com::ToText(names.parray->At(i)), values.parray->At(i));
  return out;
}

com::ComPtr<IPropertySet> MakeSettings(const SettingList& settings) {
  com::ComPtr<com::PropertySet> set;
  com::ThrowIfFailed(com::MakeObject(&set));
  for (const auto& [name, value] : settings) com::ThrowIfFailed(set->SetValue(name, value));
  return com::ComPtr<IPropertySet>(set.Get());
}

Settings::Settings(SettingList defaults)
    : defaults_(std::move(defaults)), current_(MakeSettings(defaults_)) {}

void Settings::Assign(IPropertySet* given) {
  SettingList values = defaults_;
  // Read first: `given` may be our own current set.
  SettingList overlay = ReadSettings(given);
  com::ComPtr<IPropertySet> made = MakeSettings(values);
  // Written after the defaults, so a given value replaces the default of the same name.
  for (const auto& [name, value] : overlay) com::ThrowIfFailed(made->SetValue(name, value));
  // Swapped in last: a failed write leaves the old set current. A caller still holding the old set
  // no longer edits these settings.
  current_ = made;
}

com::Variant Settings::Value(const std::string& name) const {
  com::Variant value;
  if (FAILED(current_->GetValue(name, &value))) return {};
  return value;
}

}  // namespace schematic
