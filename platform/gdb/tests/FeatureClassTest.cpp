/*
 * Runs the feature class and table interfaces of a geodatabase against a file engine and a server
 * engine, expecting the same results unless a test says otherwise. The helpers at the top build
 * fields, a spatial reference and simple shapes; the fixture takes a workspace from its base
 * class, creates classes in it and fills them through an insert cursor. Tests then read back
 * through searches, names or reopened objects. Field positions, object IDs and coordinates are
 * derived from the order and the row numbers used by these helpers, so changing a helper changes
 * the values expected in many tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/testing/CreateForTest.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace {

using com::ComPtr;

using com::testing::Create;

// The setters are on IFieldEdit, while the callers need the IField of the same object to add it to
// a field collection. A length of 0 is what fields without a length of their own pass.
ComPtr<IField> MakeField(const char* name, int32_t type, int32_t length = 0, bool nullable = true) {
  auto field = Create<IFieldEdit>(gdb::kClsidField);
  field->SetName(name);
  field->SetType(type);
  field->SetLength(length);
  field->SetIsNullable(nullable ? VARIANT_TRUE : VARIANT_FALSE);
  return field.As<IField>();
}

// Each call builds a new object, so two results are compared with IClone::IsEqual and not by
// address. The code 32632 is what ogrinfo reports as UTM zone 32N in the test that reads the
// geodatabase from outside.
ComPtr<ISpatialReference> Utm32() {
  auto env = Create<ISpatialReferenceFactory>(geometry::kClsidSpatialReferenceEnvironment);
  ComPtr<IProjectedCoordinateSystem> pcs;
  env->CreateProjectedCoordinateSystem(32632, pcs.ReleaseAndGetAddressOf());
  return pcs.As<ISpatialReference>();
}

// OBJECTID, SHAPE, NAME (text 20), HEIGHT (double), CODE (small integer).
ComPtr<IFields> SurveyFields(int32_t shapeType, ISpatialReference* reference) {
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  // The order of these calls fixes the positions the tests use as plain numbers: OBJECTID 0, SHAPE
  // 1, NAME 2, HEIGHT 3, CODE 4. A field added in front of another would shift them all and make
  // buffers write into the wrong field.
  fields->AddField(MakeField("OBJECTID", gdb::kFieldOID, 0, false).Get());
  auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
  definition->SetGeometryType(shapeType);
  // The reference may be null, as it is for a class made inside a feature dataset, which has a
  // reference of its own.
  definition->SetSpatialReference(reference);
  auto shape = MakeField("SHAPE", gdb::kFieldGeometry);
  shape.As<IFieldEdit>()->SetGeometryDef(definition.As<IGeometryDef>().Get());
  fields->AddField(shape.Get());
  fields->AddField(MakeField("NAME", gdb::kFieldString, 20).Get());
  fields->AddField(MakeField("HEIGHT", gdb::kFieldDouble).Get());
  fields->AddField(MakeField("CODE", gdb::kFieldSmallInteger).Get());
  return fields.As<IFields>();
}

ComPtr<IPoint> NewPoint(double x, double y) {
  auto p = Create<IPoint>(geometry::kClsidPoint);
  p->PutCoords(x, y);
  return p;
}

// The result depends on nothing but type and offset, so a test can build the expected shape again
// in place of keeping the one it wrote. A point lies at (500000 + offset, 5300000); the other
// types start there, go 10 to the right and then 10 up.
ComPtr<IGeometry> Shape(int32_t type, double offset) {
  if (type == geometry::kGeometryPoint) return NewPoint(500000 + offset, 5300000).As<IGeometry>();
  auto collection = Create<IPointCollection>(
      type == geometry::kGeometryPolyline ? geometry::kClsidPolyline : geometry::kClsidPolygon);
  collection->AddPoint(NewPoint(500000 + offset, 5300000).Get());
  collection->AddPoint(NewPoint(500010 + offset, 5300000).Get());
  collection->AddPoint(NewPoint(500010 + offset, 5300010).Get());
  // The three points alone leave the ring open; Close joins the last one back to the first. A
  // polyline stays open.
  if (type == geometry::kGeometryPolygon) collection.As<IPolygon>()->Close();
  return collection.As<IGeometry>();
}

// Each test gets its workspace from the base class, for the engine that is the test's parameter.
// The feature workspace kept here is another interface of that same workspace object, not a second
// connection.
class FeatureClassTest : public gdb::testing::EngineWorkspaceTest {
 protected:
  void SetUp() override {
    EngineWorkspaceTest::SetUp();
    // The base class may leave the workspace empty, and then there is no interface to ask for.
    if (workspace_) features_ = workspace_.As<IFeatureWorkspace>();
  }

  ComPtr<IFeatureClass> CreateClass(const char* name, int32_t type) {
    ComPtr<IFeatureClass> created;
    // The name "SHAPE" must match the geometry field made by SurveyFields. A failure is recorded
    // but does not stop the caller, which then receives an empty pointer.
    EXPECT_EQ(
        features_->CreateFeatureClass(name, SurveyFields(type, Utm32().Get()).Get(), nullptr,
                                      nullptr, 1, "SHAPE", "", created.ReleaseAndGetAddressOf()),
        S_OK);
    return created;
  }

  // Writes `count` features through a buffered insert cursor.
  void Fill(IFeatureClass* featureClass, int32_t type, int count) {
    ComPtr<IFeatureCursor> cursor;
    ASSERT_EQ(featureClass->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf()), S_OK);
    // One buffer serves all rows, so the cursor must take the values over at each InsertFeature;
    // if it kept a reference to the buffer, the rows would all end up with the last values.
    ComPtr<IFeatureBuffer> buffer;
    ASSERT_EQ(featureClass->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf()), S_OK);
    for (int i = 0; i < count; ++i) {
      // Row i gets values that can be worked out again on reading: for i = 2 they are "P2", 102.5,
      // 2 and a shape shifted by 2, stored under object ID 3.
      ASSERT_EQ(buffer->SetValue(2, com::Variant("P" + std::to_string(i))), S_OK);
      ASSERT_EQ(buffer->SetValue(3, com::Variant(100.5 + i)), S_OK);
      ASSERT_EQ(buffer->SetValue(4, com::Variant(int16_t(i))), S_OK);
      ASSERT_EQ(buffer->SetShape(Shape(type, i).Get()), S_OK);
      com::Variant oid;
      ASSERT_EQ(cursor->InsertFeature(buffer.Get(), &oid), S_OK);
      // The ID is known as soon as the row is handed over, before the flush. It counts from 1, so
      // Fill suits a class that has had no rows yet; a second call on the same class would fail
      // here.
      EXPECT_EQ(oid, com::Variant(int32_t(i + 1)));
    }
    // Until this call the rows may still be waiting in the cursor, and a count taken by the caller
    // would miss them.
    ASSERT_EQ(cursor->Flush(), S_OK);
  }

  ComPtr<IFeatureWorkspace> features_;
};

// Each TEST_P below is run once per engine listed here, and EngineName supplies the ending that
// tells the two runs apart in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, FeatureClassTest,
                         ::testing::Values(gdb::testing::Engine::File,
                                           gdb::testing::Engine::Server),
                         gdb::testing::EngineName);

TEST_P(FeatureClassTest, features_written_through_insert_cursors_read_back) {
  const std::map<std::string, int32_t> classes = {{"SurveyPoints", geometry::kGeometryPoint},
                                                  {"SurveyLines", geometry::kGeometryPolyline},
                                                  {"SurveyAreas", geometry::kGeometryPolygon}};
  for (const auto& [name, type] : classes) {
    SCOPED_TRACE(name);
    // The created class is a temporary that is released at the end of this statement, so what
    // follows works on the class as opened by its name.
    Fill(CreateClass(name.c_str(), type).Get(), type, 3);
    ComPtr<IFeatureClass> opened;
    ASSERT_EQ(features_->OpenFeatureClass(com::Bstr(name), opened.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = 0, shapeType = 0;
    opened->FeatureCount(nullptr, &count);
    opened->ShapeType(&shapeType);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shapeType, type);
    ComPtr<IFeatureCursor> cursor;
    opened->Search(nullptr, VARIANT_FALSE, cursor.ReleaseAndGetAddressOf());
    ComPtr<IFeature> feature;
    int i = 0;
    // The loop ends at the first result other than S_OK, whether that is the end or an error. The
    // check of i after the loop is what notices rows that were not delivered.
    while (cursor->NextFeature(feature.ReleaseAndGetAddressOf()) == S_OK) {
      com::Variant value;
      feature->Value(2, &value);
      EXPECT_EQ(value, com::Variant("P" + std::to_string(i)));
      feature->Value(3, &value);
      EXPECT_EQ(value, com::Variant(100.5 + i));
      feature->Value(4, &value);
      EXPECT_EQ(value, com::Variant(int16_t(i)));
      ComPtr<IGeometry> shape;
      feature->Shape(shape.ReleaseAndGetAddressOf());
      VARIANT_BOOL equal = VARIANT_FALSE;
      // The geometry has gone through the engine's storage and comes back as another object, so it
      // is compared by content with a shape built anew from the same type and row number.
      shape.As<IClone>()->IsEqual(Shape(type, i).As<IClone>().Get(), &equal);
      EXPECT_EQ(equal, VARIANT_TRUE);
      ComPtr<ISpatialReference> reference;
      shape->SpatialReference(reference.ReleaseAndGetAddressOf());
      ASSERT_TRUE(reference);
      reference.As<IClone>()->IsEqual(Utm32().As<IClone>().Get(), &equal);
      EXPECT_EQ(equal, VARIANT_TRUE);
      ++i;
    }
    EXPECT_EQ(i, 3);
  }

  // Skipping returns from the test here, after the checks through the interfaces are done, so a
  // machine without ogrinfo loses just the outside view of the data.
  if (!std::filesystem::exists("/usr/bin/ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  // Read-only, summary, all layers. The error output is joined to the report so that a failed
  // check below prints what ogrinfo complained about.
  std::string command = "/usr/bin/ogrinfo -ro -so -al '" + GdalSource() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string report;
  char line[512];
  while (fgets(line, sizeof line, pipe)) report += line;
  pclose(pipe);
  for (const auto& [name, type] : classes) {
    size_t layer = report.find("Layer name: " + name + "\n");
    ASSERT_NE(layer, std::string::npos) << report;
    // Both searches start at the layer's heading. The first count found after it must also be the
    // first count of 3, so a 3 belonging to a later layer does not pass for this one. The line end
    // in the second text keeps 30 or 31 from matching.
    EXPECT_EQ(report.find("Feature Count: ", layer), report.find("Feature Count: 3\n", layer))
        << report;
  }
  // Points are declared as single geometries, while polyline and polygon classes are declared as
  // their multi-part kinds, even though each shape written here has one part.
  EXPECT_NE(report.find("Geometry: Point"), std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: Multi Line String"), std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: Multi Polygon"), std::string::npos) << report;
  // The width 20 is the length SurveyFields gives to NAME, and the small integer must arrive as a
  // 16-bit subtype and not as a plain integer.
  EXPECT_NE(report.find("NAME: String (20.0)"), std::string::npos) << report;
  EXPECT_NE(report.find("HEIGHT: Real"), std::string::npos) << report;
  EXPECT_NE(report.find("CODE: Integer(Int16)"), std::string::npos) << report;
  EXPECT_NE(report.find("UTM zone 32N"), std::string::npos) << report;
}

TEST_P(FeatureClassTest, a_buffered_cursor_writes_on_flush) {
  auto points = CreateClass("Buffered", geometry::kGeometryPoint);
  ComPtr<IFeatureCursor> cursor;
  points->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf());
  ComPtr<IFeatureBuffer> buffer;
  points->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf());
  buffer->SetShape(Shape(geometry::kGeometryPoint, 0).Get());
  com::Variant oid;
  // The row is accepted and still not counted below: the cursor holds it until Flush. Calling
  // FeatureCount right after a buffered insert therefore gives the number without it.
  cursor->InsertFeature(buffer.Get(), &oid);
  int32_t count = -1;
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 0);
  cursor->Flush();
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 1);
  // The buffer keeps its shape after the first insert, so handing it over again makes a second
  // row.
  cursor->InsertFeature(buffer.Get(), &oid);
  cursor = nullptr;  // releasing writes what is left
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 2);
}

// GeoPackage binary has no place for point IDs; they are kept beside the feature.
TEST_P(FeatureClassTest, point_ids_of_an_aware_shape_read_back_after_store_and_update) {
  // A point carries one ID of its own, while a polyline carries one for each vertex, so the two
  // take different branches when IDs are set and when they are read.
  for (int32_t type : {geometry::kGeometryPoint, geometry::kGeometryPolyline}) {
    SCOPED_TRACE(type);
    auto featureClass =
        CreateClass(type == geometry::kGeometryPoint ? "IdPoints" : "IdLines", type);
    ComPtr<IGeometry> shape = Shape(type, 0);
    ASSERT_EQ(shape.As<IPointIDAware>()->SetPointIDAware(VARIANT_TRUE), S_OK);
    std::vector<int32_t> ids;
    // A single point does not offer IPointCollection, and the empty pointer sends it to the other
    // branch.
    if (auto collection = shape.As<IPointCollection>()) {
      // The 0 in the middle must come back as an ID like the others; if it were dropped as meaning
      // none, the list would be shorter or shifted.
      ids = {7, 0, 9};
      for (int32_t i = 0; i < 3; ++i) {
        ComPtr<IPoint> vertex;
        ASSERT_EQ(collection->Point(i, vertex.ReleaseAndGetAddressOf()), S_OK);
        // The vertex is a separate pointer obtained from the collection. The test relies on an ID
        // set through it reaching the shape, because the shape itself is what gets stored.
        ASSERT_EQ(vertex->SetID(ids[static_cast<size_t>(i)]), S_OK);
      }
    } else {
      ids = {42};
      ASSERT_EQ(shape.As<IPoint>()->SetID(42), S_OK);
    }
    ComPtr<IFeatureCursor> cursor;
    ASSERT_EQ(featureClass->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IFeatureBuffer> buffer;
    ASSERT_EQ(featureClass->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(buffer->SetShape(shape.Get()), S_OK);
    com::Variant oid;
    ASSERT_EQ(cursor->InsertFeature(buffer.Get(), &oid), S_OK);
    ASSERT_EQ(buffer->SetShape(Shape(type, 1).Get()), S_OK);  // not aware: no IDs kept
    ASSERT_EQ(cursor->InsertFeature(buffer.Get(), &oid), S_OK);
    ASSERT_EQ(cursor->Flush(), S_OK);

    // Reads the IDs of a stored feature through a newly fetched object. A shape that is not aware
    // gives an empty list, so lost awareness looks different from an aware shape whose IDs are all
    // 0.
    auto idsOf = [&](int32_t featureId) {
      ComPtr<IFeature> feature;
      EXPECT_EQ(featureClass->GetFeature(featureId, feature.ReleaseAndGetAddressOf()), S_OK);
      ComPtr<IGeometry> read;
      EXPECT_EQ(feature->Shape(read.ReleaseAndGetAddressOf()), S_OK);
      VARIANT_BOOL aware = VARIANT_FALSE;
      EXPECT_EQ(read.As<IPointIDAware>()->PointIDAware(&aware), S_OK);
      std::vector<int32_t> found;
      if (!aware) return found;
      if (auto collection = read.As<IPointCollection>()) {
        int32_t count = 0;
        collection->PointCount(&count);
        for (int32_t i = 0; i < count; ++i) {
          ComPtr<IPoint> vertex;
          collection->Point(i, vertex.ReleaseAndGetAddressOf());
          int32_t id = -1;
          vertex->ID(&id);
          found.push_back(id);
        }
      } else {
        int32_t id = -1;
        read.As<IPoint>()->ID(&id);
        found.push_back(id);
      }
      return found;
    };
    // The first feature is the one with IDs and the second the one without. Both went through the
    // same buffer, so this also shows that the IDs of the first shape do not linger in it.
    EXPECT_EQ(idsOf(1), ids);
    EXPECT_EQ(idsOf(2), std::vector<int32_t>{});

    // Stored again without awareness, the feature loses its IDs.
    ComPtr<IFeature> feature;
    ASSERT_EQ(featureClass->GetFeature(1, feature.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(feature->SetShape(Shape(type, 2).Get()), S_OK);
    ASSERT_EQ(feature->Store(), S_OK);
    EXPECT_EQ(idsOf(1), std::vector<int32_t>{});
  }
}

TEST_P(FeatureClassTest, creation_insert_and_flush_fail_on_demand) {
  ComPtr<IFeatureClass> created;
  // Each FailCall makes one coming call of the named method fail; the plain calls that follow it
  // go through without anything being cleared. This variant ends in S_FALSE with an empty pointer,
  // so a caller that tests with SUCCEEDED alone would take it for a created class.
  com::testing::FailCall("IFeatureWorkspace.CreateFeatureClass gives no class", E_FAIL);
  EXPECT_EQ(features_->CreateFeatureClass(
                "NoClass", SurveyFields(geometry::kGeometryPoint, Utm32().Get()).Get(), nullptr,
                nullptr, 1, "SHAPE", "", created.ReleaseAndGetAddressOf()),
            S_FALSE);
  EXPECT_FALSE(created);
  com::testing::FailCall("IFeatureWorkspace.CreateFeatureClass", E_ACCESSDENIED);
  EXPECT_EQ(features_->CreateFeatureClass(
                "NoClass", SurveyFields(geometry::kGeometryPoint, Utm32().Get()).Get(), nullptr,
                nullptr, 1, "SHAPE", "", created.ReleaseAndGetAddressOf()),
            E_ACCESSDENIED);
  ComPtr<IFeatureClass> opened;
  // Neither of the refused creations may have left a class behind under the name.
  EXPECT_NE(features_->OpenFeatureClass("NoClass", opened.ReleaseAndGetAddressOf()), S_OK);

  auto points = CreateClass("Refusing", geometry::kGeometryPoint);
  ComPtr<IFeatureCursor> cursor;
  ASSERT_EQ(points->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IFeatureBuffer> buffer;
  ASSERT_EQ(points->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(buffer->SetShape(Shape(geometry::kGeometryPoint, 0).Get()), S_OK);
  com::Variant oid;
  com::testing::FailCall("IFeatureCursor.InsertFeature", E_ACCESSDENIED);
  EXPECT_EQ(cursor->InsertFeature(buffer.Get(), &oid), E_ACCESSDENIED);
  // The same buffer is accepted on the second attempt, so a refused insert neither uses it up nor
  // breaks the cursor. One row is now pending, not two, as the final count of 1 shows.
  ASSERT_EQ(cursor->InsertFeature(buffer.Get(), &oid), S_OK);
  com::testing::FailCall("IFeatureCursor.Flush", E_ACCESSDENIED);
  EXPECT_EQ(cursor->Flush(), E_ACCESSDENIED);
  int32_t count = -1;
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(cursor->Flush(), S_OK);  // the refused rows stayed pending
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 1);
  // Failures are armed outside the fixture, so one that was not used up would strike in a later
  // test.
  com::testing::ClearFailures();
}

TEST_P(FeatureClassTest, values_that_do_not_suit_their_field_are_refused) {
  auto points = CreateClass("Checked", geometry::kGeometryPoint);
  auto domain = Create<ICodedValueDomain>(gdb::kClsidCodedValueDomain);
  domain.As<IDomain>()->SetName("Codes");
  domain->AddCode(com::Variant(int32_t(1)), "one");
  domain->AddCode(com::Variant(int32_t(2)), "two");
  // The domain is attached before the buffer is made, so the buffer's check of CODE is made
  // against a field that has the domain.
  ASSERT_EQ(points.As<IClassSchemaEdit>()->AlterDomain("CODE", domain.As<IDomain>().Get()), S_OK);
  ComPtr<IFeatureBuffer> buffer;
  points->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf());
  // The field numbers are those of SurveyFields: 2 is NAME, 3 HEIGHT, 4 CODE. Text is accepted for
  // a number when it reads as one, as "12.5" does and "high" does not. NAME holds 20 characters,
  // so 21 is the shortest text that is too long. The codes were added as 32-bit integers and are
  // offered as 16-bit ones, so they are matched by value and not by type.
  struct Case {
    const char* what;
    int32_t field;
    com::Variant value;
    HRESULT expected;
  } cases[] = {
      {"text in a number field", 3, com::Variant("high"), gdb::kTypeMismatch},
      {"number text in a number field", 3, com::Variant("12.5"), S_OK},
      {"text longer than the field", 2, com::Variant(std::string(21, 'x')), gdb::kTypeMismatch},
      {"a code of the domain", 4, com::Variant(int16_t(2)), S_OK},
      {"a code outside the domain", 4, com::Variant(int16_t(3)), gdb::kTypeMismatch},
      {"the object id", 0, com::Variant(int32_t(5)), E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(buffer->SetValue(c.field, c.value), c.expected);
  }
  // The class was created for points, and the kind of the shape is checked when it is set and not
  // later when it is inserted.
  EXPECT_EQ(buffer->SetShape(Shape(geometry::kGeometryPolyline, 0).Get()), gdb::kTypeMismatch);

  // The domain is kept by the workspace and comes back with the field.
  ComPtr<IFields> fields;
  points->Fields(fields.ReleaseAndGetAddressOf());
  ComPtr<IField> code;
  fields->Field(4, code.ReleaseAndGetAddressOf());
  ComPtr<IDomain> kept;
  code->Domain(kept.ReleaseAndGetAddressOf());
  ASSERT_TRUE(kept);
  int32_t codes = 0;
  kept.As<ICodedValueDomain>()->CodeCount(&codes);
  EXPECT_EQ(codes, 2);
}

TEST_P(FeatureClassTest, search_binds_the_where_clause) {
  auto points = CreateClass("Searched", geometry::kGeometryPoint);
  Fill(points.Get(), geometry::kGeometryPoint, 5);
  struct Case {
    // The five rows have heights 100.5 to 104.5, so ">= 102.5" leaves three. In the fourth clause
    // the doubled quotes stand for quotes inside one text, so it asks for a name reading P1' OR
    // '1'='1, which no row has. CODE < 2 leaves P0 and P1, and the second condition drops P0.
    const char* where;
    int32_t expected;
  } cases[] = {{"", 5},
               {"HEIGHT >= 102.5", 3},
               {"NAME = 'P1'", 1},
               {"NAME = 'P1'' OR ''1''=''1'", 0},
               {"CODE < 2 AND NAME <> 'P0'", 1}};
  auto filter = Create<IQueryFilter>(gdb::kClsidQueryFilter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    filter->SetWhereClause(c.where);
    int32_t count = -1;
    EXPECT_EQ(points->FeatureCount(filter.Get(), &count), S_OK);
    EXPECT_EQ(count, c.expected);
  }
  // An unknown field must be reported as an error; a count of 0 would look like a search that
  // found nothing.
  filter->SetWhereClause("MISSING = 1");
  int32_t count = 0;
  EXPECT_EQ(points->FeatureCount(filter.Get(), &count), gdb::kFieldNotFound);
}

TEST_P(FeatureClassTest, an_aborted_edit_operation_takes_back_features) {
  auto points = CreateClass("Edited", geometry::kGeometryPoint);
  auto edit = workspace_.As<IWorkspaceEdit>();
  edit->StartEditing(VARIANT_TRUE);
  edit->StartEditOperation();
  // Fill flushes its cursor, so the rows have already been written when the operation is aborted.
  // It is the abort that must take them back, not an unflushed buffer that is thrown away.
  Fill(points.Get(), geometry::kGeometryPoint, 2);
  edit->AbortEditOperation();
  // The session is ended with VARIANT_TRUE, so the count of 0 comes from the aborted operation and
  // not from dropping the whole session.
  edit->StopEditing(VARIANT_TRUE);
  int32_t count = -1;
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(count, 0);
}

TEST_P(FeatureClassTest, dataset_names_by_kind_with_object_class_ids) {
  ComPtr<ITable> table;
  auto tableFields = Create<IFieldsEdit>(gdb::kClsidFields);
  tableFields->AddField(MakeField("LABEL", gdb::kFieldString, 10).Get());
  ASSERT_EQ(features_->CreateTable("Notes", tableFields.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            S_OK);
  CreateClass("Loose", geometry::kGeometryPoint);
  ComPtr<IFeatureDataset> dataset;
  ASSERT_EQ(
      features_->CreateFeatureDataset("Network", Utm32().Get(), dataset.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<IFeatureClass> member;
  // The fields carry no spatial reference here, so the one asked for at the end of the test has to
  // come from the dataset.
  ASSERT_EQ(dataset->CreateFeatureClass(
                "Pipes", SurveyFields(geometry::kGeometryPolyline, nullptr).Get(), nullptr, nullptr,
                1, "SHAPE", "", member.ReleaseAndGetAddressOf()),
            S_OK);
  // A table made with plain SQL, past the workspace interface, is listed with the others but has
  // no object class ID, which shows as -1.
  gdb::ConnectionOf(workspace_.Get())->Execute("CREATE TABLE schematic_items (id INTEGER)");

  auto names = [&](int32_t type) {
    std::vector<std::pair<std::string, int32_t>> list;
    ComPtr<IEnumDatasetNames> e;
    EXPECT_EQ(workspace_->DatasetNames(type, e.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDatasetNameInfo> name;
    while (e->Next(name.ReleaseAndGetAddressOf()) == S_OK) {
      com::Bstr text;
      name->Name(&text);
      // The start value -2 remains when a name does not offer IObjectClassIdentity, as with a
      // feature dataset; it is thus told apart from the -1 of a table without an ID.
      int32_t id = -2;
      if (auto identity = name.As<IObjectClassIdentity>()) identity->ObjectClassID(&id);
      list.emplace_back(text.str(), id);
    }
    return list;
  };
  using List = std::vector<std::pair<std::string, int32_t>>;
  // IDs follow the order of creation across tables and feature classes: Notes 1, Loose 2, Pipes 3.
  // Pipes is missing from the list of feature classes because it is listed under its dataset, and
  // the dataset itself takes no number.
  EXPECT_EQ(names(gdb::kDatasetTable), (List{{"Notes", 1}, {"schematic_items", -1}}));
  EXPECT_EQ(names(gdb::kDatasetFeatureClass), (List{{"Loose", 2}}));
  EXPECT_EQ(names(gdb::kDatasetFeatureDataset), (List{{"Network", -2}}));

  ComPtr<IEnumDatasetNames> e;
  workspace_->DatasetNames(gdb::kDatasetFeatureDataset, e.ReleaseAndGetAddressOf());
  ComPtr<IDatasetNameInfo> network;
  e->Next(network.ReleaseAndGetAddressOf());
  ComPtr<IEnumDatasetNames> members;
  ASSERT_EQ(network.As<IDatasetNameObject>()->FeatureClassNames(members.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IDatasetNameInfo> pipes;
  ASSERT_EQ(members->Next(pipes.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr text;
  pipes->Name(&text);
  EXPECT_EQ(text, "Pipes");

  ComPtr<IUnknown> byId;
  // ClassByID takes the object class ID and not a position: Pipes is the only member of the
  // dataset and still answers to 3.
  ASSERT_EQ(dataset.As<IDatasetItemList>()->ClassByID(3, byId.ReleaseAndGetAddressOf()), S_OK);
  int32_t id = 0;
  ComPtr<IUnknown>(byId).As<IFeatureClassInfo>()->ObjectClassID(&id);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(dataset.As<IDatasetItemList>()->ClassByID(9, byId.ReleaseAndGetAddressOf()),
            gdb::kObjectNotFound);
  ComPtr<IEnumDataset> datasets;
  ASSERT_EQ(workspace_->Datasets(gdb::kDatasetFeatureClass, datasets.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IDataset> loose;
  ASSERT_EQ(datasets->Next(loose.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr fullName;
  loose->FullName(&fullName);
  // The full name is the path of the connection and the class name joined by one backslash, on
  // both engines.
  EXPECT_EQ(fullName.str(), gdb::ConnectionOf(workspace_.Get())->Path() + "\\Loose");
  EXPECT_EQ(datasets->Next(loose.ReleaseAndGetAddressOf()), S_FALSE);

  // The two lines span 500000 to 500010 and 500001 to 500011, so the extent of the dataset runs
  // from 500000 to 500011 in x and reaches 5300010 in y. It is the union of the shapes, not the
  // extent of one of them.
  Fill(member.Get(), geometry::kGeometryPolyline, 2);
  ComPtr<IEnvelope> extent;
  ASSERT_EQ(dataset.As<IGeoDataset>()->Extent(extent.ReleaseAndGetAddressOf()), S_OK);
  double x0, y0, x1, y1;
  extent->QueryCoords(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 500000);
  EXPECT_EQ(x1, 500011);
  EXPECT_EQ(y1, 5300010);
  // Classes of a feature dataset share its spatial reference.
  ComPtr<ISpatialReference> reference;
  member.As<IGeoDataset>()->SpatialReference(reference.ReleaseAndGetAddressOf());
  EXPECT_TRUE(reference);
}

TEST_P(FeatureClassTest, names_with_invalid_characters_are_refused) {
  // The empty name gets the same code as the malformed ones. Looking up a well-formed name that
  // does not exist gives a different code, so a caller can tell the two apart.
  for (const char* name : {"has space", "semi;colon", "quote'd", "1starts", ""}) {
    SCOPED_TRACE(name);
    ComPtr<IFeatureClass> created;
    EXPECT_EQ(features_->CreateFeatureClass(name, SurveyFields(1, nullptr).Get(), nullptr, nullptr,
                                            1, "SHAPE", "", created.ReleaseAndGetAddressOf()),
              gdb::kInvalidName);
  }
  ComPtr<IFeatureClass> missing;
  EXPECT_EQ(features_->OpenFeatureClass("Missing", missing.ReleaseAndGetAddressOf()),
            gdb::kObjectNotFound);
}

// A server cuts a name to 63 bytes and would not find its table or column again; a file keeps
// names of any length.
TEST_P(FeatureClassTest, names_the_server_would_cut_are_refused_before_anything_is_made) {
  const bool cuts = GetParam() == gdb::testing::Engine::Server;
  // The first name has exactly 63 bytes and must work on both engines; the second has 4 + 60 = 64,
  // the shortest length that is refused by the server.
  const std::string longest(63, 'L'), longer = "Long" + std::string(60, 'n');
  CreateClass(longest.c_str(), geometry::kGeometryPoint);
  ComPtr<IFeatureClass> made;
  EXPECT_EQ(features_->CreateFeatureClass(longer, SurveyFields(1, nullptr).Get(), nullptr, nullptr,
                                          1, "SHAPE", "", made.ReleaseAndGetAddressOf()),
            cuts ? gdb::kInvalidName : S_OK);
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  // Here the table name is short and the field name is the long one, so the limit is checked for
  // columns as well as for tables.
  fields->AddField(MakeField(longer.c_str(), gdb::kFieldString).Get());
  ComPtr<ITable> table;
  EXPECT_EQ(features_->CreateTable("Notes", fields.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            cuts ? gdb::kInvalidName : S_OK);
  if (cuts) {
    // The text is read right after the refused CreateTable, before the lookups below, which fail
    // too and could leave an error text of their own.
    const std::string said = com::ComError::FromErrorInfo(gdb::kInvalidName).Description();
    EXPECT_EQ(said, "The field name '" + longer +
                        "' is 64 bytes long, and the server keeps at most 63 bytes of a name");
    EXPECT_EQ(features_->OpenFeatureClass(longer, made.ReleaseAndGetAddressOf()),
              gdb::kObjectNotFound);
    EXPECT_EQ(features_->OpenTable("Notes", table.ReleaseAndGetAddressOf()), gdb::kObjectNotFound);
    // The first 63 bytes are the name the server would have cut the class name to, so this looks
    // for a table made under the shortened name.
    EXPECT_FALSE(gdb::ConnectionOf(workspace_.Get())->TableExists(longer.substr(0, 63)));
  }
  ComPtr<IFeatureClass> opened;
  EXPECT_EQ(features_->OpenFeatureClass(longest, opened.ReleaseAndGetAddressOf()), S_OK);
}

TEST_P(FeatureClassTest, table_rows_store_update_delete_and_dates) {
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  // WHEN is a reserved word of SQL, so the column can be created and read only if the engine's
  // statements quote the names of fields.
  fields->AddField(MakeField("WHEN", gdb::kFieldDate).Get());
  fields->AddField(MakeField("LABEL", gdb::kFieldString).Get());
  ComPtr<ITable> table;
  ASSERT_EQ(features_->CreateTable("Log", fields.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            S_OK);
  // A table without geometry must not offer the feature class interface, nor its rows that of a
  // feature; callers tell the two kinds apart by asking for it.
  EXPECT_FALSE(table.As<IFeatureClass>());
  int32_t when = -1;
  // The field was added as "WHEN" and is found as "when", so the lookup ignores case.
  table->FindField("when", &when);
  ASSERT_EQ(when, 1);  // after the object id added in front
  ComPtr<IRow> row;
  ASSERT_EQ(table->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
  row->SetValue(when, com::Variant::Date(45000.75));  // 2023-03-15 18:00
  row->SetValue(2, com::Variant("first"));
  ASSERT_EQ(row->Store(), S_OK);
  int32_t oid = 0;
  row->OID(&oid);
  ComPtr<IRow> again;
  ASSERT_EQ(table->GetRow(oid, again.ReleaseAndGetAddressOf()), S_OK);
  com::Variant value;
  again->Value(when, &value);
  EXPECT_EQ(value, com::Variant::Date(45000.75));
  again->Value(2, &value);
  EXPECT_EQ(value, com::Variant("first"));
  EXPECT_FALSE(again.As<IFeature>());

  again->SetValue(2, com::Variant("second"));
  // The first Store, on a row from CreateRow, adds a record; this one, on a row from GetRow, must
  // change that record under the same object ID. The row is then fetched again, so the value
  // checked is the stored one and not the one held by this object.
  ASSERT_EQ(again->Store(), S_OK);
  ASSERT_EQ(table->GetRow(oid, row.ReleaseAndGetAddressOf()), S_OK);
  row->Value(2, &value);
  EXPECT_EQ(value, com::Variant("second"));
  ASSERT_EQ(row->Delete(), S_OK);
  EXPECT_EQ(table->GetRow(oid, row.ReleaseAndGetAddressOf()), gdb::kObjectNotFound);
}

// Codes, range ends and defaults come back of the kind they were given, whatever the engine keeps
// them as; a domain added again goes last.
TEST_P(FeatureClassTest, domains_and_defaults_keep_their_values) {
  auto domains = workspace_.As<IWorkspaceDomains>();
  auto coded = Create<ICodedValueDomain>(gdb::kClsidCodedValueDomain);
  coded.As<IDomain>()->SetName("Classes");
  coded.As<IDomain>()->SetFieldType(gdb::kFieldInteger);
  coded->AddCode(com::Variant(int32_t(1)), "first");
  coded->AddCode(com::Variant(int32_t(20)), "second");
  auto range = Create<IRangeDomain>(gdb::kClsidRangeDomain);
  range.As<IDomain>()->SetName("Heights");
  range.As<IDomain>()->SetFieldType(gdb::kFieldDouble);
  range->SetMinValue(com::Variant(0.5));
  range->SetMaxValue(com::Variant(100.25));
  ASSERT_EQ(domains->AddDomain(coded.As<IDomain>().Get()), S_OK);
  ASSERT_EQ(domains->AddDomain(range.As<IDomain>().Get()), S_OK);
  // Adding a domain under a name already kept replaces it and is no error. The first place goes
  // with the old one, so Classes moves behind Heights and is listed once.
  ASSERT_EQ(domains->AddDomain(coded.As<IDomain>().Get()), S_OK);
  std::vector<std::string> names;
  ASSERT_EQ(domains->DomainNames(&names), S_OK);
  EXPECT_EQ(names, (std::vector<std::string>{"Heights", "Classes"}));

  ComPtr<IDomain> read;
  ASSERT_EQ(domains->DomainByName("classes", read.ReleaseAndGetAddressOf()), S_OK);
  com::Variant value;
  // The argument is a position counted from 0, so 1 gives the second code, 20. The codes differ
  // from their positions, which keeps a mix-up of the two from passing.
  read.As<ICodedValueDomain>()->Value(1, &value);
  EXPECT_EQ(value, com::Variant(int32_t(20)));
  ASSERT_EQ(domains->DomainByName("Heights", read.ReleaseAndGetAddressOf()), S_OK);
  read.As<IRangeDomain>()->MinValue(&value);
  // Both range ends have an exact binary form, so plain equality is right here even if the engine
  // has kept them in another form in between.
  EXPECT_EQ(value, com::Variant(0.5));
  read.As<IRangeDomain>()->MaxValue(&value);
  EXPECT_EQ(value, com::Variant(100.25));

  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  auto count = MakeField("COUNT", gdb::kFieldInteger);
  count.As<IFieldEdit>()->SetDefaultValue(com::Variant(int32_t(3)));
  fields->AddField(count.Get());
  ComPtr<ITable> table;
  ASSERT_EQ(features_->CreateTable("Tallies", fields.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            S_OK);
  // The table is opened by name before its default is read, so the value comes from the table the
  // workspace hands out and not from the field object built above. COUNT is at position 1, behind
  // the object ID added in front.
  ASSERT_EQ(features_->OpenTable("Tallies", table.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IFields> opened;
  table->Fields(opened.ReleaseAndGetAddressOf());
  ComPtr<IField> field;
  opened->Field(1, field.ReleaseAndGetAddressOf());
  field->DefaultValue(&value);
  EXPECT_EQ(value, com::Variant(int32_t(3)));
}

// A creation that fails takes back all it wrote and leaves the edit session working.
TEST_P(FeatureClassTest, a_taken_name_or_a_failed_creation_changes_nothing) {
  CreateClass("Stations", geometry::kGeometryPoint);
  ComPtr<IFeatureClass> again;
  // The name differs from the existing one in case alone and still counts as taken.
  EXPECT_EQ(features_->CreateFeatureClass(
                "STATIONS", SurveyFields(geometry::kGeometryPoint, Utm32().Get()).Get(), nullptr,
                nullptr, 1, "SHAPE", "", again.ReleaseAndGetAddressOf()),
            gdb::kNameExists);

  auto edit = workspace_.As<IWorkspaceEdit>();
  ASSERT_EQ(edit->StartEditing(VARIANT_FALSE), S_OK);
  // Two object ID fields cannot both be the key of one table, so this creation fails, and it does
  // so inside the edit session begun above.
  auto twoKeys = Create<IFieldsEdit>(gdb::kClsidFields);
  twoKeys->AddField(MakeField("FIRST", gdb::kFieldOID, 0, false).Get());
  twoKeys->AddField(MakeField("SECOND", gdb::kFieldOID, 0, false).Get());
  ComPtr<ITable> table;
  EXPECT_NE(features_->CreateTable("Broken", twoKeys.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            S_OK);
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  fields->AddField(MakeField("LABEL", gdb::kFieldString).Get());
  // Creating another table in the same session shows that the failure has undone its own work
  // alone and has not ended or spoiled the session.
  ASSERT_EQ(features_->CreateTable("Notes", fields.As<IFields>().Get(), nullptr, nullptr, "",
                                   table.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(edit->StopEditing(VARIANT_TRUE), S_OK);
  // The lookups come after the session has been ended with its changes kept, so a leftover of the
  // failed table would be found here, while Notes must have survived.
  EXPECT_EQ(features_->OpenTable("Broken", table.ReleaseAndGetAddressOf()), gdb::kObjectNotFound);
  EXPECT_EQ(features_->OpenTable("Notes", table.ReleaseAndGetAddressOf()), S_OK);
}

}  // namespace
