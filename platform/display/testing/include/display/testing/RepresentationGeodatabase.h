// A geodatabase for tests of the representation model: a polygon feature class "Parcels" with
// the representation class "ParcelRep", rules of one marker layer, and square features.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "com/ClassRegistry.h"
#include "display/RepresentationInterfaces.h"
#include "display/RepresentationRule.h"
#include "display/RepresentationWorkspaceExtension.h"
#include "display/SymbolLayers.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"

namespace display::testing {

// Uses EXPECT because the ASSERT macros need a function returning void. After a failed creation
// the test is marked as failed but goes on with the pointer that is returned.
template <class I>
com::ComPtr<I> CreateForTest(const CLSID& clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

// Looks the extension up by its class id on the workspace's extension manager. The raw pointer is
// wrapped first because As belongs to ComPtr.
inline com::ComPtr<IRepresentationWorkspaceExtension> RepresentationExtensionOf(
    IDataWorkspace* workspace) {
  com::ComPtr<IUnknown> extension;
  EXPECT_EQ(com::ComPtr<IDataWorkspace>(workspace).As<IWorkspaceExtensionManager>()->FindExtension(
                RepresentationWorkspaceExtension::kClsid, extension.ReleaseAndGetAddressOf()),
            S_OK);
  return extension.As<IRepresentationWorkspaceExtension>();
}

// The constructor builds everything in order of dependence: workspace, feature class, then the
// representation class on top of it. Tests then add rules and features as they need them. The
// helpers are const because they change the geodatabase behind the pointers, not the pointers
// themselves.
class RepresentationGeodatabase {
 public:
  // A new geodatabase file at `path`.
  explicit RepresentationGeodatabase(const std::string& path)
      : workspace_(gdb::CreateWorkspace(path)) {
    auto fields = CreateForTest<IFieldsEdit>(gdb::kClsidFields);
    fields->AddField(Field("OBJECTID", gdb::kFieldOID).Get());
    // The geometry type is set before the definition is handed to the SHAPE field, and the field
    // is complete before it joins the collection, so nothing depends on later changes being seen.
    auto definition = CreateForTest<IGeometryDefEdit>(gdb::kClsidGeometryDef);
    definition->SetGeometryType(geometry::kGeometryPolygon);
    auto shape = Field("SHAPE", gdb::kFieldGeometry);
    // Field returns the reading interface, so the editing one has to be asked for again.
    shape.As<IFieldEdit>()->SetGeometryDef(definition.As<IGeometryDef>().Get());
    fields->AddField(shape.Get());
    EXPECT_EQ(workspace_.As<IFeatureWorkspace>()->CreateFeatureClass(
                  "Parcels", fields.As<IFields>().Get(), nullptr, nullptr, 1, "", "",
                  parcels_.ReleaseAndGetAddressOf()),
              S_OK);
    // Needs parcels_ from the call above, so the two creations cannot change places.
    EXPECT_EQ(Extension()->CreateRepresentationClass(parcels_.Get(), com::Bstr("ParcelRep"),
                                                     repClass_.ReleaseAndGetAddressOf()),
              S_OK);
  }

  const com::ComPtr<IDataWorkspace>& Workspace() const { return workspace_; }
  const com::ComPtr<IFeatureClass>& Parcels() const { return parcels_; }
  const com::ComPtr<IRepresentationClass>& RepClass() const { return repClass_; }
  // Looked up on each call instead of being kept as a member.
  com::ComPtr<IRepresentationWorkspaceExtension> Extension() const {
    return RepresentationExtensionOf(workspace_.Get());
  }

  // Adds a rule of one marker layer named `name`; its id.
  LONG AddMarkerRule(const char* name) const {
    // The rule gets its name and layer before it is added. The id starts at 0, so that is what a
    // failed Add returns unless it wrote something else.
    auto rule = CreateForTest<IRepresentationRule>(RepresentationRuleClass::kClsid);
    rule->SetName(com::Bstr(name));
    // The temporary layer pointer lives until the end of this statement, which covers the
    // InsertLayer call.
    rule->InsertLayer(0, CreateForTest<IBasicSymbol>(MarkerLayerClass::kClsid).Get());
    LONG id = 0;
    EXPECT_EQ(Rules()->Add(rule.Get(), &id), S_OK);
    return id;
  }

  com::ComPtr<IRepresentationRules> Rules() const {
    com::ComPtr<IRepresentationRules> rules;
    EXPECT_EQ(repClass_->Rules(rules.ReleaseAndGetAddressOf()), S_OK);
    return rules;
  }

  // The attributes of the first layer of a rule.
  com::ComPtr<IGraphicAttributes> FirstLayerOf(LONG ruleId) const {
    // Fits the rules from AddMarkerRule, whose single layer sits at index 0. The id must be one
    // that Add gave out, otherwise the first expectation fails.
    com::ComPtr<IRepresentationRule> rule;
    EXPECT_EQ(Rules()->Rule(ruleId, rule.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IBasicSymbol> layer;
    EXPECT_EQ(rule->Layer(0, layer.ReleaseAndGetAddressOf()), S_OK);
    return layer.As<IGraphicAttributes>();
  }

  // A stored feature: a 10 x 10 square at (x, 0).
  com::ComPtr<IFeature> NewFeature(double x) const {
    // The polygon is filled through its point collection and later asked for IGeometry, so both
    // views belong to one object.
    auto ring = CreateForTest<IPointCollection>(geometry::kClsidPolygon);
    // Five points for four corners: the last repeats the first to close the ring. For x = 20 the
    // corners run from (20, 0) by way of (20, 10) and (30, 10) to (30, 0). Squares whose x values
    // differ by more than 10 do not touch.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}) {
      auto point = CreateForTest<IPoint>(geometry::kClsidPoint);
      point->PutCoords(x + dx, dy);
      ring->AddPoint(point.Get());
    }
    com::ComPtr<IFeature> feature;
    EXPECT_EQ(parcels_->CreateFeature(feature.ReleaseAndGetAddressOf()), S_OK);
    // The shape has to be set before Store, or the stored feature would lack it.
    EXPECT_EQ(feature->SetShape(ring.As<IGeometry>().Get()), S_OK);
    EXPECT_EQ(feature->Store(), S_OK);
    return feature;
  }

  // The feature should come from Parcels, the class that repClass_ was created on.
  com::ComPtr<IRepresentation> RepresentationOf(IFeature* feature) const {
    com::ComPtr<IRepresentation> representation;
    EXPECT_EQ(repClass_->Representation(feature, representation.ReleaseAndGetAddressOf()), S_OK);
    return representation;
  }

 private:
  // Sets the two properties that both fields need. Geometry fields get their definition from the
  // caller afterwards.
  static com::ComPtr<IField> Field(const char* name, int32_t type) {
    auto field = CreateForTest<IFieldEdit>(gdb::kClsidField);
    field->SetName(name);
    field->SetType(type);
    return field.As<IField>();
  }

  // Members are destroyed in reverse order, so the two class pointers are released before the
  // workspace they came from.
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<IFeatureClass> parcels_;
  com::ComPtr<IRepresentationClass> repClass_;
};

}  // namespace display::testing
