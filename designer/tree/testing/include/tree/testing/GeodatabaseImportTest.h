// GeodatabaseImportTest: the project editor over a geodatabase holding the schematic dataset
// "Feeders", feature classes of every proposal of the import dialog, a table, a feature dataset
// and a geometric network, with the diagram type "Network" to import into.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "com/Object.h"
#include "foundation/RegObject.h"
#include "gdb/Classes.h"
#include "gdb/DatasetContents.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/Codes.h"
#include "tree/frmVXTree.h"
#include "tree/testing/DatasetTest.h"

namespace designer::testing {

// The caller names the interface, as it cannot be deduced from the class id. A failed creation is
// reported at once through EXPECT, since the function returns a value.
template <class I>
com::ComPtr<I> MakeOf(const CLSID& clsid) {
  com::ComPtr<I> made;
  EXPECT_EQ(com::CreateObject(clsid, &made), S_OK);
  return made;
}

// The picked catalog objects, in order; the same object may come twice.
class PickedObjects : public com::ComObject<IEnumGxObject> {
 public:
  // The list is taken over by move, and its pointers keep the picked objects alive as long as the
  // enumerator lives.
  explicit PickedObjects(std::vector<com::ComPtr<ICatalogObject>> objects)
      : objects_(std::move(objects)) {}
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  // With two objects the calls give S_OK, S_OK, then S_FALSE with a null object. The position
  // stays at the end, so further calls repeat S_FALSE until Reset. The caller receives a reference
  // of its own through CopyTo.
  HRESULT Next(ICatalogObject** object) override {
    *object = nullptr;
    if (next_ >= objects_.size()) return S_FALSE;
    return objects_[next_++].CopyTo(object);
  }

 private:
  std::vector<com::ComPtr<ICatalogObject>> objects_;
  size_t next_ = 0;
};

// Everything the import can pick is created before the program starts, and the target diagram type
// after it, because that type belongs to the opened project.
class GeodatabaseImportTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    // The same workspace seen through another interface, so what is created here lands in the file
    // that holds "Feeders".
    features_ = workspace_.As<IFeatureWorkspace>();
    // The one class given an explicit feature type. The other calls of this helper rely on its
    // default, a simple feature class.
    FeatureClass("Labels", geometry::kGeometryPoint, gdb::kFeatureTypeAnnotation);
    FeatureClass("Pipes2", geometry::kGeometryPolyline);
    FeatureClass("Valves", geometry::kGeometryPoint);
    FeatureClass("Parcels", geometry::kGeometryPolygon);
    com::ComPtr<ITable> owners;
    // Zero asks Fields for no shape column, so the table has only NAME.
    ASSERT_EQ(features_->CreateTable("Owners", Fields(0).Get(), nullptr, nullptr, "",
                                     owners.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IFeatureDataset> water;
    ASSERT_EQ(features_->CreateFeatureDataset("Water", nullptr, water.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IFeatureClass> made;
    // Created through the feature dataset and not the workspace, which puts the class inside
    // "Water".
    ASSERT_EQ(water->CreateFeatureClass("Mains", Fields(geometry::kGeometryPolyline).Get(), nullptr,
                                        nullptr, 1, "SHAPE", "", made.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(water->CreateFeatureClass("Hydrants", Fields(geometry::kGeometryPoint).Get(), nullptr,
                                        nullptr, 1, "SHAPE", "", made.ReleaseAndGetAddressOf()),
              S_OK);
    FeatureClass("Services", geometry::kGeometryPolyline);
    FeatureClass("Meters", geometry::kGeometryPoint);
    // The network names its classes, so "Services" and "Meters" must exist by now.
    gdb::CreateGeometricNetwork(workspace_.Get(), "Net", {"Services", "Meters"});

    // A failed ASSERT inside OpenForEditing only leaves that function. This wrapper stops SetUp as
    // well, before the project is used below.
    ASSERT_NO_FATAL_FAILURE(OpenForEditing());
    edit_ = Start::Program().g_oProject.As<IVxProjectEdit>();
    ASSERT_EQ(edit_->CreateDiagramType("Network", nullptr, network_.ReleaseAndGetAddressOf()),
              S_OK);
    // The editor is loaded last, when the project already has the type "Network".
    Editor().Load();
  }
  // A geometry type of 0 gives NAME alone, and any other value gives NAME and SHAPE. The feature
  // classes are created with "SHAPE" as their shape field, so the name added here must match.
  static com::ComPtr<IFields> Fields(int32_t geometryType) {
    auto fields = MakeOf<IFieldsEdit>(gdb::kClsidFields);
    auto add = [&](const char* name, int32_t type) {
      auto field = MakeOf<IFieldEdit>(gdb::kClsidField);
      field->SetName(name);
      field->SetType(type);
      // Only the shape field carries a geometry definition, and its type is set before the field
      // receives it.
      if (type == gdb::kFieldGeometry) {
        auto definition = MakeOf<IGeometryDefEdit>(gdb::kClsidGeometryDef);
        definition->SetGeometryType(geometryType);
        field->SetGeometryDef(definition.As<IGeometryDef>().Get());
      }
      fields->AddField(field.As<IField>().Get());
    };
    add("NAME", gdb::kFieldString);
    if (geometryType) add("SHAPE", gdb::kFieldGeometry);
    return fields.As<IFields>();
  }
  void FeatureClass(const char* name, int32_t geometryType,
                    int32_t featureType = gdb::kFeatureTypeSimple) {
    com::ComPtr<IFeatureClass> made;
    ASSERT_EQ(
        features_->CreateFeatureClass(name, Fields(geometryType).Get(), nullptr, nullptr,
                                      featureType, "SHAPE", "", made.ReleaseAndGetAddressOf()),
        S_OK);
  }
  static frmVXTree& Editor() { return ui::App().DefaultInstance<frmVXTree>(); }
  // Takes the first object when the path names several. An unknown name fails the test and gives
  // null.
  com::ComPtr<ICatalogObject> Picked(const char* name) {
    auto objects = gdb::ResolveCatalogPath(gdb::JoinCatalogPath(file_, name));
    EXPECT_FALSE(objects.empty());
    return objects.empty() ? nullptr : objects[0];
  }
  com::ComPtr<IEnumGxObject> PickedList(std::vector<com::ComPtr<ICatalogObject>> objects) {
    com::ComPtr<PickedObjects> made;
    EXPECT_EQ(com::MakeObject(&made, std::move(objects)), S_OK);
    // The new pointer adds its own reference, so the list lives on when the local one is released.
    return com::ComPtr<IEnumGxObject>(made.Get());
  }

  com::ComPtr<IFeatureWorkspace> features_;
  com::ComPtr<IVxProjectEdit> edit_;
  com::ComPtr<IVxDiagramType> network_;
};

}  // namespace designer::testing
