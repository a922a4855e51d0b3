// A geodatabase in a temporary directory with a polyline and a polygon feature class, for the
// map and snap helpers' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "win/testing/ScopedTempDir.h"

// Each test gets a fresh geodatabase. A derived fixture with its own SetUp has to call this one
// first, or the workspace and both classes stay null.
class ShapeClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = gdb::CreateWorkspace(dir_.Path() + "/map.gdb");
    // Stops here on failure, since CreateClass goes through workspace_.
    ASSERT_TRUE(workspace_);
    lines_ = CreateClass("Lines", geometry::kGeometryPolyline);
    areas_ = CreateClass("Areas", geometry::kGeometryPolygon);
  }

  // Makes a class with just an object identifier and a shape field. The shape type is carried by
  // the geometry definition attached to the shape field, whose name must match the one given to
  // CreateFeatureClass.
  com::ComPtr<IFeatureClass> CreateClass(const char* name, int32_t shapeType) {
    com::ComPtr<IFieldsEdit> fields;
    EXPECT_EQ(com::CreateObject(gdb::kClsidFields, &fields), S_OK);
    fields->AddField(Field("OBJECTID", gdb::kFieldOID).Get());
    com::ComPtr<IGeometryDefEdit> definition;
    EXPECT_EQ(com::CreateObject(gdb::kClsidGeometryDef, &definition), S_OK);
    definition->SetGeometryType(shapeType);
    com::ComPtr<IField> shape = Field("SHAPE", gdb::kFieldGeometry);
    shape.As<IFieldEdit>()->SetGeometryDef(definition.As<IGeometryDef>().Get());
    fields->AddField(shape.Get());
    com::ComPtr<IFeatureClass> created;
    EXPECT_EQ(workspace_.As<IFeatureWorkspace>()->CreateFeatureClass(
                  name, fields.As<IFields>().Get(), nullptr, nullptr, 1, "SHAPE", "",
                  created.ReleaseAndGetAddressOf()),
              S_OK);
    return created;
  }

  // Declared first and so destroyed last: the pointers below are released before the directory
  // object goes.
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<IFeatureClass> lines_;
  com::ComPtr<IFeatureClass> areas_;

 private:
  // Fills the field through its editing interface and returns the same object as IField.
  static com::ComPtr<IField> Field(const char* name, int32_t type) {
    com::ComPtr<IFieldEdit> field;
    EXPECT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
    field->SetName(name);
    field->SetType(type);
    return field.As<IField>();
  }
};
