// BuilderRuleProxy: one builder rule of a diagram type while it is edited: the rule object, its
// settings and whether it takes part when the builder runs. The diagram type's "_Rules" list
// holds these entries.
#pragma once

#include <string>

#include "com/Object.h"
#include "com/PropertySet.h"
#include "schematic/BuilderInterfaces.h"

namespace designer {

struct IBuilderRuleProxy : IUnknown {
  COM_INTERFACE_ID("{ACED31E4-CF3B-4CA5-87A0-E22A5801E4C7}");
};

class BuilderRuleProxy : public com::ComObject<IBuilderRuleProxy> {
 public:
  using Marker = IBuilderRuleProxy;

  // A new entry is active, with an empty property set and no rule object.
  HRESULT FinalConstruct() override;

  const com::ComPtr<IVxBuilderRule>& SchematicRule() const { return rule_; }
  // Only stores the object: it receives the settings when they are set next.
  void SetSchematicRule(IVxBuilderRule* rule) { rule_ = rule; }

  const com::ComPtr<IPropertySet>& PropertySet() const { return settings_; }
  // Stores the settings and, when a rule object is present, hands them to it together with
  // the diagram class it is bound to.
  void SetPropertySet(IPropertySet* settings);

  bool IsActive() const { return active_; }
  void SetIsActive(bool active) { active_ = active; }

  // The class id text the entry was loaded with from the dataset ("" for a new entry). A rule
  // whose class cannot be created keeps it, so that saving writes it back wherever the rule
  // has moved.
  const std::string& LoadedRuleClass() const { return loadedRuleClass_; }
  void SetLoadedRuleClass(const std::string& clsid) { loadedRuleClass_ = clsid; }

  // The rule object's name and description, read each time; "" without a rule object.
  std::string Name() const;
  std::string Description() const;

 private:
  com::ComPtr<IVxBuilderRule> rule_;
  com::ComPtr<IPropertySet> settings_;
  bool active_ = true;
  std::string loadedRuleClass_;
};

}  // namespace designer
