// Builders: the three standard diagram type builders and one for query data
// sources. They differ in their settings and in how they say whether they
// create element types automatically.
#pragma once

#include <string>

#include "Member.h"
#include "Settings.h"
#include "com/Object.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"

namespace schematic {

// The stored diagram class behind `object`: null, or an object answering
// IVxValueObject; anything else is refused.
com::ComPtr<IUnknown> CheckDiagramClass(IUnknown* object);
// A new class identifier holding `clsid`.
com::ComPtr<IClassIdentifier> MakeClassIdentifier(REFCLSID clsid);

template <class... Extra>
class Builder : public com::ComObject<IVxBuilder, IVxDiagramTypeBuilder, IVxRuleType, Extra...> {
 public:
  Builder(std::string name, CLSID clsid, SettingList defaults)
      : name_(std::move(name)), clsid_(clsid), settings_(std::move(defaults)) {}

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxBuilder.Name", [&] { PutText(name, name_); });
  }
  HRESULT ClassID(IClassIdentifier** classId) override {
    return Member("IVxBuilder.ClassID",
                  [&] { return PutObject(classId, MakeClassIdentifier(clsid_)); });
  }
  HRESULT PropertySet(IPropertySet** settings) override {
    return Member("IVxDiagramTypeBuilder.PropertySet",
                  [&] { return PutObject(settings, settings_.Current()); });
  }
  HRESULT SetPropertySet(IPropertySet* settings) override {
    return Member("IVxDiagramTypeBuilder.SetPropertySet", [&] { settings_.Assign(settings); });
  }
  HRESULT DefaultPropertySet(IPropertySet** settings) override {
    return Member("IVxDiagramTypeBuilder.DefaultPropertySet",
                  [&] { return PutObject(settings, settings_.Defaults()); });
  }
  HRESULT DiagramClass(IUnknown** diagramClass) override {
    return Member("IVxDiagramTypeBuilder.DiagramClass",
                  [&] { return PutObject(diagramClass, diagramClass_); });
  }
  HRESULT SetDiagramClass(IUnknown* diagramClass) override {
    return Member("IVxDiagramTypeBuilder.SetDiagramClass",
                  [&] { diagramClass_ = CheckDiagramClass(diagramClass); });
  }
  HRESULT BuilderName(com::Bstr* name) override {
    return Member("IVxRuleType.BuilderName", [&] { PutText(name, name_); });
  }
  static constexpr char kAutoCreateSetting[] = "AutoCreateElementTypes";

 protected:
  com::Variant Setting(const std::string& name) const { return settings_.Value(name); }

 private:
  std::string name_;
  CLSID clsid_;
  Settings settings_;
  com::ComPtr<IUnknown> diagramClass_;
};

// A builder whose extra interface (IVxBuilderKindD or IVxBuilderOptions) says whether it
// creates element types, as its setting says.
template <class Options>
class ElementTypeBuilder : public Builder<Options> {
 public:
  using Builder<Options>::Builder;

  HRESULT CreatesElementTypes(VARIANT_BOOL* creates) override {
    return Member("IVxBuilder.CreatesElementTypes", [&] {
      PutBool(creates, com::ToBool(this->Setting(Builder<Options>::kAutoCreateSetting)));
    });
  }
};

// Builds diagrams from a geometric network; creates element types automatically.
class GeometricNetworkBuilder : public ElementTypeBuilder<IVxBuilderKindD> {
 public:
  static constexpr GUID kClsid = kClsidGeometricNetworkBuilder;
  static constexpr const char* kProgId = "ovraSchematic.GeometricNetworkBuilder.1";
  GeometricNetworkBuilder();
};

// Builds diagrams from a network dataset; creates element types when set to.
class NetworkDatasetBuilder : public ElementTypeBuilder<IVxBuilderOptions> {
 public:
  static constexpr GUID kClsid = kClsidNetworkDatasetBuilder;
  static constexpr const char* kProgId = "ovraSchematic.NetworkDatasetBuilder.1";
  NetworkDatasetBuilder();
};

// Builds diagrams from other (non-spatial) data; creates no element types.
class StandardBuilder : public Builder<IVxBuilderKindC> {
 public:
  static constexpr GUID kClsid = kClsidStandardBuilder;
  static constexpr const char* kProgId = "ovraSchematic.StandardBuilder.1";
  StandardBuilder();
};

// Builds diagrams from the result of a query; answers no optional interface.
class QueryBuilder : public Builder<> {
 public:
  static constexpr GUID kClsid = kClsidQueryBuilder;
  static constexpr const char* kProgId = "ovraSchematic.QueryBuilder.1";
  QueryBuilder();
};

}  // namespace schematic
