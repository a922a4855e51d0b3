// Builder rule types: node reduction (for every builder) and spatial query
// (for the builders of spatial data only).
#pragma once

#include <string>

#include "Builders.h"
#include "Member.h"
#include "Settings.h"
#include "com/Object.h"
#include "com/Persist.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"

namespace schematic {

// A rule tells its class through IPersist, which callers store to create it again.
template <class... Extra>
class RuleType : public com::ComObject<IVxBuilderRule, IPersist, Extra...> {
 public:
  RuleType(std::string name, CLSID clsid, SettingList defaults)
      : name_(std::move(name)), clsid_(clsid), settings_(std::move(defaults)) {}

  HRESULT GetClassID(CLSID* clsid) override {
    return Member("IPersist.GetClassID", [&] {
      com::RequireOut(clsid);
      *clsid = clsid_;
    });
  }

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxBuilderRule.Name", [&] { PutText(name, name_); });
  }
  HRESULT Description(com::Bstr* description) override {
    return Member("IVxBuilderRule.Description", [&] { PutText(description, Describe()); });
  }
  HRESULT DiagramClass(IUnknown** diagramClass) override {
    return Member("IVxBuilderRule.DiagramClass",
                  [&] { return PutObject(diagramClass, diagramClass_); });
  }
  HRESULT PropertySet(IPropertySet** settings) override {
    return Member("IVxBuilderRule.PropertySet",
                  [&] { return PutObject(settings, settings_.Current()); });
  }
  HRESULT ApplyPropertySet(IUnknown* diagramClass, IPropertySet* settings) override {
    return Member("IVxBuilderRule.ApplyPropertySet", [&] {
      com::ComPtr<IUnknown> checked = CheckDiagramClass(diagramClass);
      settings_.Assign(settings);
      diagramClass_ = checked;
    });
  }

 protected:
  std::string Text(const char* setting) const { return com::ToText(settings_.Value(setting)); }
  virtual std::string Describe() const = 0;

 private:
  std::string name_;
  CLSID clsid_;
  Settings settings_;
  com::ComPtr<IUnknown> diagramClass_;
};

// Merges the nodes of one element type into the links through them.
class NodeReductionRule : public RuleType<> {
 public:
  static constexpr GUID kClsid = kClsidNodeReductionRule;
  static constexpr const char* kProgId = "ovraSchematic.NodeReductionRule.1";
  NodeReductionRule();

 protected:
  std::string Describe() const override;
};

// Adds the elements found within a distance; needs a builder of spatial data.
class SpatialQueryRule : public RuleType<IVxRuleApplicability> {
 public:
  static constexpr GUID kClsid = kClsidSpatialQueryRule;
  static constexpr const char* kProgId = "ovraSchematic.SpatialQueryRule.1";
  SpatialQueryRule();
  HRESULT Applies(IVxRuleType* builder, VARIANT_BOOL* applies) override;

 protected:
  std::string Describe() const override;
};

}  // namespace schematic
