// The property pages of builders and rule types: each shows some of an
// object's settings as texts and writes the user's texts back into the
// object's own settings, converted to the type each setting has.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/Components.h"
#include "ui/PropertySheet.h"

namespace schematic {

class SettingsPage : public com::ComObject<IComPropertyPage> {
 public:
  // Which settings of an object the page shows: those named, or (with
  // `named` false) all the others.
  struct Shown {
    std::vector<std::string> names;
    bool named;
  };
  // `forBuilders`: the page edits builders (IVxDiagramTypeBuilder), else rules (IVxBuilderRule).
  SettingsPage(std::string title, bool forBuilders, Shown shown);

  HRESULT Title(com::Bstr* title) override;
  HRESULT Applies(IObjectSet* objects, VARIANT_BOOL* applies) override;
  HRESULT Fields(IObjectSet* objects, IPropertySet** fields) override;
  HRESULT Apply(IObjectSet* objects, IPropertySet* fields) override;

 private:
  bool Shows(const std::string& name) const;
  std::vector<std::string> ShownNames(IPropertySet* settings) const;
  std::vector<com::ComPtr<IPropertySet>> AllSettings(IObjectSet* objects) const;

  std::string title_;
  bool forBuilders_;
  Shown shown_;
};

// A builder's settings other than automatic element type creation.
class BuilderGeneralPage : public SettingsPage {
 public:
  static constexpr GUID kClsid = kClsidBuilderGeneralPage;
  BuilderGeneralPage();
};

// Automatic element type creation, for the builders that offer it.
class BuilderElementTypesPage : public SettingsPage {
 public:
  static constexpr GUID kClsid = kClsidBuilderElementTypesPage;
  BuilderElementTypesPage();
};

// Every setting of a rule.
class RuleSettingsPage : public SettingsPage {
 public:
  static constexpr GUID kClsid = kClsidRuleSettingsPage;
  RuleSettingsPage();
};

}  // namespace schematic
