/*
 * Lets property pages show and edit the settings of the selected builders or rules. Each call
 * gathers the settings objects afresh through AllSettings, and Shows filters the names for the
 * page at hand. Fields turns values into texts; Apply turns texts back into each setting's present
 * type and writes them into the same settings objects.
 */
#include "SettingsPages.h"

#include <algorithm>

#include "Builders.h"
#include "Member.h"
#include "Settings.h"
#include "schematic/BuilderInterfaces.h"
#include "win/Text.h"

namespace schematic {
namespace {

// The settings object of a builder or a rule (edited in place), or null.
com::ComPtr<IPropertySet> SettingsOf(IUnknown* object, bool ofBuilder) {
  // Stays null when the object is not of the kind asked for; callers must allow for that.
  com::ComPtr<IPropertySet> settings;
  com::ComPtr<IUnknown> held(object);
  if (auto builder = ofBuilder ? held.As<IVxDiagramTypeBuilder>() : nullptr)
    com::ThrowIfFailed(builder->PropertySet(settings.ReleaseAndGetAddressOf()));
  if (auto rule = ofBuilder ? nullptr : held.As<IVxBuilderRule>())
    com::ThrowIfFailed(rule->PropertySet(settings.ReleaseAndGetAddressOf()));
  return settings;
}

// A value as the user reads it: Booleans as True or False.
std::string DisplayText(const com::Variant& value) {
  com::Variant text;
  // A value that has no text form is shown as an empty text.
  if (FAILED(VariantChangeType(&text, &value, VARIANT_ALPHABOOL, VT_BSTR))) return {};
  return text.bstrVal.str();
}

}  // namespace

SettingsPage::SettingsPage(std::string title, bool forBuilders, Shown shown)
    : title_(std::move(title)), forBuilders_(forBuilders), shown_(std::move(shown)) {}

// Keeps one entry per object in the order of the set, with null for an object that has no settings
// of this page's kind.
std::vector<com::ComPtr<IPropertySet>> SettingsPage::AllSettings(IObjectSet* objects) const {
  std::vector<com::ComPtr<IPropertySet>> out;
  if (!objects) Refuse(E_INVALIDARG, "No objects given.");
  LONG count = 0;
  com::ThrowIfFailed(objects->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IUnknown> object;
    com::ThrowIfFailed(objects->Item(i, object.ReleaseAndGetAddressOf()));
    out.push_back(SettingsOf(object.Get(), forBuilders_));
  }
  return out;
}

bool SettingsPage::Shows(const std::string& name) const {
  bool listed = std::any_of(shown_.names.begin(), shown_.names.end(),
                            [&](const std::string& n) { return win::EqualsNoCase(n, name); });
  // Both sides equal means shown. On the General page `named` is false, so the listed name gives
  // true == false and is hidden, while others give false == false and appear. An empty list with
  // `named` false therefore shows everything.
  return listed == shown_.named;
}

std::vector<std::string> SettingsPage::ShownNames(IPropertySet* settings) const {
  std::vector<std::string> names;
  for (const auto& [name, value] : ReadSettings(settings))
    if (Shows(name)) names.push_back(name);
  return names;
}

HRESULT SettingsPage::Title(com::Bstr* title) {
  return Member("IComPropertyPage.Title", [&] { PutText(title, title_); });
}

HRESULT SettingsPage::Applies(IObjectSet* objects, VARIANT_BOOL* applies) {
  return Member("IComPropertyPage.Applies", [&] {
    auto all = AllSettings(objects);
    // The check for an empty selection is needed because all_of is true for no elements. One
    // object without a shown setting is enough to make the page not apply.
    bool each = !all.empty() && std::all_of(all.begin(), all.end(), [&](const auto& s) {
      return s && !ShownNames(s.Get()).empty();
    });
    PutBool(applies, each);
  });
}

HRESULT SettingsPage::Fields(IObjectSet* objects, IPropertySet** fields) {
  return Member("IComPropertyPage.Fields", [&] {
    auto all = AllSettings(objects);
    SettingList shown;
    // Only the first object's values are displayed, even when several are selected and theirs
    // differ.
    if (!all.empty() && all.front())
      for (const auto& [name, value] : ReadSettings(all.front().Get()))
        if (Shows(name)) shown.emplace_back(name, com::Variant(DisplayText(value)));
    return PutObject(fields, MakeSettings(shown));
  });
}

// Converts every text before writing any, so a bad text changes nothing.
HRESULT SettingsPage::Apply(IObjectSet* objects, IPropertySet* fields) {
  return Member("IComPropertyPage.Apply", [&] {
    auto all = AllSettings(objects);
    SettingList texts = ReadSettings(fields);
    // The raw pointers stay valid because `all` holds a reference to each settings object until
    // the writes are done.
    std::vector<std::pair<IPropertySet*, SettingList>> writes;
    for (const auto& settings : all) {
      if (!settings) continue;
      SettingList converted;
      for (const auto& [name, text] : texts) {
        com::Variant current;
        // A name the page hides or this object lacks is skipped, so objects with different
        // settings can be edited together without gaining new ones.
        if (!Shows(name) || FAILED(settings->GetValue(name, &current))) continue;
        com::Variant value;
        // The type comes from the value the object holds now: for a setting holding the double 10,
        // the text "25" becomes the double 25. The flag lets Booleans be read back as the words
        // DisplayText wrote.
        if (FAILED(VariantChangeType(&value, &text, VARIANT_ALPHABOOL, current.vt)))
          Refuse(E_INVALIDARG,
                 "'" + com::ToText(text) + "' is not a valid value for " + name + ".");
        converted.emplace_back(name, value);
      }
      writes.emplace_back(settings.Get(), std::move(converted));
    }
    // Reached only when the texts converted for all objects.
    for (auto& [settings, values] : writes)
      for (auto& [name, value] : values) com::ThrowIfFailed(settings->SetValue(name, value));
  });
}

BuilderGeneralPage::BuilderGeneralPage()
    : SettingsPage("General", true, {{GeometricNetworkBuilder::kAutoCreateSetting}, false}) {}

BuilderElementTypesPage::BuilderElementTypesPage()
    : SettingsPage("Element Types", true, {{GeometricNetworkBuilder::kAutoCreateSetting}, true}) {}

RuleSettingsPage::RuleSettingsPage() : SettingsPage("Rule", false, {{}, false}) {}

}  // namespace schematic
