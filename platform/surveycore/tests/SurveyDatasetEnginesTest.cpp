// Cases of the survey dataset suite (SurveyDatasetTest) that compare the engines: the same
// objects, values, relations and shapes come back from a file and a server, what each keeps
// differently, and rows another program writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SurveyDatasetFixture.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "gdb/testing/LocalGrid.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceText.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore_test {
namespace {

using com::ComPtr;
using com::Variant;
using gdb::testing::Engine;
using surveycore::kCoordinateKind;
using surveycore::kMeasurementKind;
using surveycore::kSetupKind;
using surveycore::kSurveyPointKind;

TEST_P(SurveyDatasetTest, stored_objects_read_back_with_their_values_relations_and_shapes) {
  ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
  c1.As<ITLSurveyCoordinate>()->SetHeight(Variant(12.5));
  c1.As<ITLSurveyCoordinate>()->SetDate(Variant::Date(45000.5));
  ComPtr<ISurveyObject> c2 = Coordinate(500300.0, 5300100.0);  // no height
  ComPtr<ISurveyObject> p1 = Point("P1", c1.Get()), p2 = Point("P2", c2.Get());
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  m.As<IPolarMeasurement>()->SetHzAngleType(survey::kHzAngleCounterClockwise);
  m.As<IQMXObjectInfo>()->SetRemarks("first shot");
  m.As<ICorrectionValues>()->SetCompensatorOn(1);
  // Values of another type than their columns' keep rows of their own.
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant("short"));
  m.As<IQMXMeasOffset>()->SetOffsetRight(Variant(int16_t{-3}));
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ComPtr<ISurveyObject> s = NewObject(kSetupKind);
  s.As<IQMXSetup>()->SetName("P1 / 1");
  s.As<IInstrumentSetup>()->SetInstrumentHeight(Variant(1.55));
  s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  s.As<ISurveyRelationsEdit>()->AddRelated(m.Get(), 2, -1);
  ASSERT_EQ(MergeAll({c1.Get(), c2.Get(), p1.Get(), p2.Get()}), S_OK);
  ASSERT_EQ(MergeAll({m.Get(), s.Get()}), S_OK);
  // Written again: the stored rows are updated.
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(2.5));
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  const int32_t c1Id = IdOf(c1.Get()), p1Id = IdOf(p1.Get()), p2Id = IdOf(p2.Get());
  const int32_t mId = IdOf(m.Get()), sId = IdOf(s.Get());
  c1.Reset(), c2.Reset(), p1.Reset(), p2.Reset(), m.Reset(), s.Reset();
  Reopen();

  ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, p1Id);
  com::Bstr name;
  point.As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P1");
  ExpectRelated(point.Get(), 0, c1Id, 3);
  for (const auto& [id, x] : {std::pair(p1Id, 500100.5), std::pair(p2Id, 500300.0)}) {
    ComPtr<IGeometry> shape;
    ASSERT_EQ(Reload(kSurveyPointKind, id)
                  .As<ISurveyGraphicsObject>()
                  ->Shape(shape.ReleaseAndGetAddressOf()),
              S_OK);
    double atX = 0, atY = 0;
    ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&atX, &atY), S_OK);
    EXPECT_EQ(atX, x);
  }
  // A point whose coordinate has no height is drawn without one, and reads none back.
  Variant height;
  Reload(kSurveyPointKind, p2Id).As<ITLSurveyPoint>()->Height(&height);
  EXPECT_TRUE(height.IsEmpty());
  Variant value;
  ComPtr<ISurveyObject> coordinate = Reload(kCoordinateKind, c1Id);
  coordinate.As<ITLSurveyCoordinate>()->Date(&value);
  EXPECT_EQ(value, Variant::Date(45000.5));

  ComPtr<ISurveyObject> measurement = Reload(kMeasurementKind, mId);
  measurement.As<IPolarMeasurement>()->HzAngle(&value);
  EXPECT_EQ(value, Variant(2.5));
  int32_t type = 0;
  measurement.As<IPolarMeasurement>()->HzAngleType(&type);
  EXPECT_EQ(type, survey::kHzAngleCounterClockwise);
  measurement.As<IQMXObjectInfo>()->Remarks(&name);
  EXPECT_EQ(name, "first shot");
  int16_t on = 0;
  measurement.As<ICorrectionValues>()->CompensatorOn(&on);
  EXPECT_EQ(on, 1);
  measurement.As<IQMXMeasOffset>()->OffsetUp(&value);
  EXPECT_EQ(value, Variant("short"));
  measurement.As<IQMXMeasOffset>()->OffsetRight(&value);
  EXPECT_EQ(value, Variant(int16_t{-3}));
  ExpectRelated(measurement.Get(), 0, p1Id, 1);
  ExpectRelated(measurement.Get(), 1, p2Id, 2);

  ComPtr<ISurveyObject> setup = Reload(kSetupKind, sId);
  setup.As<IQMXSetup2>()->Name(&name);
  EXPECT_EQ(name, "P1 / 1");
  setup.As<IInstrumentSetup>()->InstrumentHeight(&value);
  EXPECT_EQ(value, Variant(1.55));
  ExpectRelated(setup.Get(), 0, p1Id, 1);
  ExpectRelated(setup.Get(), 1, mId, 2);
}

TEST_P(SurveyDatasetTest, a_large_write_stores_every_object_once) {
  constexpr int kPoints = 1500;
  std::vector<ComPtr<ISurveyObject>> held;
  std::vector<ISurveyObject*> objects;
  for (int i = 0; i < kPoints; ++i) {
    held.push_back(Coordinate(500000.0 + i, 5300000.0));
    objects.push_back(held.back().Get());
  }
  for (int i = 0; i < kPoints; ++i) {
    held.push_back(Point(("P" + std::to_string(i)).c_str(), held[i].Get()));
    objects.push_back(held.back().Get());
  }
  ASSERT_EQ(MergeAll(objects), S_OK);
  objects.clear(), held.clear();
  Reopen();

  ComPtr<IEnumSurveyObject> all;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->Objects(nullptr, all.ReleaseAndGetAddressOf()), S_OK);
  int i = 0;
  for (ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK; ++i) {
    ASSERT_LT(i, kPoints);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    ASSERT_EQ(name.str(), "P" + std::to_string(i));
  }
  EXPECT_EQ(i, kPoints);
}

// Rows another program writes through SQL keep the dataset whole on either engine: a deleted
// row takes its side values and relations along, and every relation to it; a row given a fid
// another table holds is refused, and so is a fid changed to one.
TEST_P(SurveyDatasetTest, rows_written_through_sql_keep_the_dataset_whole) {
  ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
  ComPtr<ISurveyObject> p1 = Point("P1", c1.Get()), p2 = Point("P2", nullptr);
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant("short"));  // a side value
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ComPtr<ISurveyObject> s = NewObject(kSetupKind);
  s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  s.As<ISurveyRelationsEdit>()->AddRelated(m.Get(), 2, -1);
  ASSERT_EQ(MergeAll({c1.Get(), p1.Get(), p2.Get(), m.Get(), s.Get()}), S_OK);
  const std::string c1Id = std::to_string(IdOf(c1.Get())), p1Id = std::to_string(IdOf(p1.Get()));
  const std::string mId = std::to_string(IdOf(m.Get())), sId = std::to_string(IdOf(s.Get()));
  c1.Reset(), p1.Reset(), p2.Reset(), m.Reset(), s.Reset();
  ReleaseDataset();
  workspace_.Reset();
  std::shared_ptr<gdb::Database> db = OpenOther();
  const std::string values = Table("Survey_Values"), relations = Table("Survey_Relations");
  ASSERT_EQ(Count(*db, "SELECT count(*) FROM " + values + " WHERE oid = " + mId), 1);
  ASSERT_EQ(Count(*db, "SELECT count(*) FROM " + relations + " WHERE related = " + mId), 1);

  db->Execute("DELETE FROM " + Table("Survey_Measurements") + " WHERE fid = " + mId);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM " + values + " WHERE oid = " + mId), 0);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM " + relations + " WHERE oid = " + mId +
                           " OR related = " + mId),
            0);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM " + relations + " WHERE oid = " + sId), 1);

  const std::string coordinates = Table("Survey_Coordinates");
  for (const std::string& sql :
       {"INSERT INTO " + coordinates + "(fid) VALUES(" + p1Id + ")",
        "UPDATE " + coordinates + " SET fid = " + p1Id + " WHERE fid = " + c1Id}) {
    SCOPED_TRACE(sql);
    try {
      db->Execute(sql);
      ADD_FAILURE() << "not refused";
    } catch (const com::ComError& e) {
      EXPECT_NE(e.Description().find("Another object of the survey dataset has this fid"),
                std::string::npos)
          << e.Description();
    }
  }
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM " + coordinates), 1);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM " + coordinates + " WHERE fid = " + c1Id), 1);
}

// The surveys' table is registered for GIS tools by the name the engine keeps, once.
TEST_P(SurveyDatasetTest, the_surveys_table_is_registered_by_the_name_the_engine_keeps) {
  Reopen();
  ReleaseDataset();
  workspace_.Reset();
  gdb::Statement registered =
      OpenOther()->Prepare("SELECT table_name FROM " + Table("gpkg_contents") +
                           " WHERE lower(table_name) = 'sdb_surveys'");
  ASSERT_TRUE(registered.Step());
  EXPECT_EQ(registered.Text(0), GetParam() == Engine::Server ? "sdb_surveys" : "SDB_Surveys");
  EXPECT_FALSE(registered.Step());
}

// A server keeps versions, so its survey datasets are merged in edit sessions; a file's are not.
TEST_P(SurveyDatasetTest, a_new_dataset_is_versioned_where_the_geodatabase_keeps_versions) {
  VARIANT_BOOL versioned = VARIANT_FALSE;
  ASSERT_EQ(dataset_.As<IVersionedObject>()->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned != VARIANT_FALSE, GetParam() == Engine::Server);
}

// A dataset in a system without a code keeps its layers in it: a file names it in its
// gpkg_spatial_ref_sys, a server in PostGIS's spatial_ref_sys, where GIS programs look it up.
TEST_P(SurveyDatasetTest, a_dataset_in_a_system_without_a_code_keeps_its_layers_in_it) {
  ReleaseDataset();
  ComPtr<ISpatialReference> grid = gdb::testing::LocalGrid(7.25, 46.5);
  dataset_ = surveycore::CreateSurveyDataset(workspace_.Get(), "Local", grid.Get());
  ASSERT_EQ(dataset_->CreateSurvey("A", "Job A", survey_.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ISurveyObject> c = Coordinate(1000.5, 2000.25), p = Point("L1", c.Get());
  ASSERT_EQ(MergeAll({c.Get(), p.Get()}), S_OK);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(Reload(kSurveyPointKind, IdOf(p.Get()))
                .As<ISurveyGraphicsObject>()
                ->Shape(shape.ReleaseAndGetAddressOf()),
            S_OK);
  double x = 0, y = 0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 1000.5);
  c.Reset(), p.Reset(), shape.Reset();
  // Opened again, the dataset writes in the system its tables were made in.
  ReopenFrom(workspace_, location_, "Local");
  c = Coordinate(1001.5, 2001.25), p = Point("L2", c.Get());
  ASSERT_EQ(MergeAll({c.Get(), p.Get()}), S_OK);
  c.Reset(), p.Reset();
  ReleaseDataset();
  workspace_.Reset();

  const std::string wkt = geometry::ToWellKnownText(grid.Get());
  std::shared_ptr<gdb::Database> db = OpenOther();
  for (const char* layer : {"Local_Points", "Local_Setups", "Local_Measurements"}) {
    SCOPED_TRACE(layer);
    if (!schema_) {
      gdb::Statement s = db->Prepare(
          "SELECT s.definition FROM gpkg_geometry_columns g JOIN gpkg_spatial_ref_sys s"
          " ON s.srs_id = g.srs_id WHERE g.table_name = ?");
      s.Bind(1, Variant(layer));
      ASSERT_TRUE(s.Step());
      EXPECT_EQ(s.Text(0), wkt);
      continue;
    }
    const gdb::testing::ServerLayerSystem system =
        gdb::testing::SystemOfServerLayer(*db, schema_->Connection().schema, layer);
    EXPECT_TRUE(system.entered);
    EXPECT_EQ(system.srtext, wkt);
  }
}

// One survey of a name in a dataset on both engines: a second is refused, and a geodatabase
// made before the key gets it as it is opened, the names repeated before (by imports at once on
// a server) taking their next free form.
TEST_P(SurveyDatasetTest, a_dataset_holds_one_survey_of_a_name) {
  ComPtr<ISurvey> other;
  EXPECT_EQ(dataset_->CreateSurvey("B", "Job A", other.ReleaseAndGetAddressOf()), gdb::kNameExists);
  EXPECT_EQ(com::ComError::FromErrorInfo(gdb::kNameExists).Description(),
            "The survey dataset 'Survey' has a survey named 'Job A' already");
  ASSERT_EQ(dataset_->CreateSurvey("B", "Job B", other.ReleaseAndGetAddressOf()), S_OK);
  other.Reset();
  ReleaseDataset();
  workspace_.Reset();
  {
    std::shared_ptr<gdb::Database> db = OpenDatabase();
    db->Execute("DROP INDEX sdb_surveys_name");
    for (const char* name : {"Job A (2)", "Job A", "Job A"})
      db->Run("INSERT INTO SDB_Surveys(dataset, PREFIX, NAME) VALUES('Survey', 'C', ?)",
              {Variant(name)});
  }
  Reopen();
  EXPECT_EQ(dataset_->CreateSurvey("D", "Job B", other.ReleaseAndGetAddressOf()), gdb::kNameExists);
  std::vector<std::string> names;
  gdb::Statement named = OpenDatabase()->Prepare("SELECT NAME FROM SDB_Surveys ORDER BY SDB_OID");
  while (named.Step()) names.push_back(named.Text(0));
  EXPECT_EQ(names,
            (std::vector<std::string>{"Job A", "Job B", "Job A (2)", "Job A (3)", "Job A (4)"}));
}

// A server cuts a name to 63 bytes: a dataset whose own names (its tables', triggers' and
// indexes') would pass it is refused before anything is made; a file takes it.
TEST_P(SurveyDatasetTest, a_dataset_name_the_server_would_cut_is_refused_before_anything_is_made) {
  const bool cuts = GetParam() == Engine::Server;
  ComPtr<ISpatialReference> reference;
  ASSERT_EQ(dataset_.As<IGeoDataset>()->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  const std::string fits(39, 'F'), longer(40, 'L');
  EXPECT_TRUE(surveycore::CreateSurveyDataset(workspace_.Get(), fits, reference.Get()));
  try {
    EXPECT_TRUE(surveycore::CreateSurveyDataset(workspace_.Get(), longer, reference.Get()));
    EXPECT_FALSE(cuts) << "made";
  } catch (const com::ComError& e) {
    EXPECT_TRUE(cuts) << e.Description();
    EXPECT_EQ(e.Number(), gdb::kInvalidName);
    EXPECT_EQ(e.Description(), "The survey dataset name '" + longer + "' is too long: '" + longer +
                                   "_Measurements_fid_update', a name made of it, is 64 bytes "
                                   "long, and the server keeps at most 63 bytes of a name (a "
                                   "survey dataset name of at most 39 bytes fits)");
  }
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  EXPECT_EQ(db->TableExists(longer + "_Points"), !cuts);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM SDB_SurveyDatasets"), cuts ? 2 : 3);
}

}  // namespace
}  // namespace surveycore_test
