// A survey dataset's store and read round trip on a geodatabase file and on a server schema: the
// same objects, values, relations and shapes come back from either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalcoraStandIns.h"
#include "com/ClassRegistry.h"
#include "gdb/Database.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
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

int32_t IdOf(ISurveyObject* object) {
  int32_t id = 0;
  EXPECT_EQ(object->ObjectID(&id), S_OK);
  return id;
}

class SurveyDatasetEnginesTest : public gdb::testing::EngineWorkspaceTest {
 protected:
  void SetUp() override {
    EngineWorkspaceTest::SetUp();
    if (IsSkipped()) return;
    RegisterCalcoraStandIns();
    ComPtr<ISpatialReferenceFactory> factory;
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    ComPtr<IProjectedCoordinateSystem> utm;
    ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<ISpatialReference> reference = utm.As<ISpatialReference>();
    ASSERT_EQ(reference->SetDomain(400000.0, 600000.0, 5000000.0, 6000000.0), S_OK);
    dataset_ = surveycore::CreateSurveyDataset(workspace_.Get(), "Field", reference.Get());
    ASSERT_EQ(dataset_->CreateSurvey("A", "Job A", survey_.ReleaseAndGetAddressOf()), S_OK);
  }
  void TearDown() override {
    survey_.Reset();
    dataset_.Reset();
    workspace_.Reset();
  }

  // Releases everything and opens the geodatabase again.
  void Reopen() {
    survey_.Reset();
    dataset_.Reset();
    workspace_.Reset();
    workspace_ = gdb::OpenWorkspace(location_);
    dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), "Field");
    ComPtr<IEnumSurvey> surveys;
    ASSERT_EQ(dataset_->Surveys("PREFIX='A'", surveys.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(surveys->Next(survey_.ReleaseAndGetAddressOf()), S_OK);
  }
  ComPtr<ISurveyClass> ClassOfKind(int32_t kind) {
    ComPtr<IEnumSurveyClass> classes;
    ComPtr<ISurveyClass> found;
    EXPECT_EQ(
        dataset_.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(classes->Next(found.ReleaseAndGetAddressOf()), S_OK);
    return found;
  }
  template <class ICreate>
  ComPtr<ISurveyObject> New(int32_t kind) {
    ComPtr<ISurveyObject> made;
    EXPECT_EQ(
        ClassOfKind(kind).As<ICreate>()->CreateObject(survey_.Get(), made.ReleaseAndGetAddressOf()),
        S_OK);
    return made;
  }
  ComPtr<ISurveyObject> Coordinate(double e, double n) {
    ComPtr<ISurveyObject> c = New<ISurveyCoordinateClass>(kCoordinateKind);
    c.As<ITLSurveyCoordinate>()->SetEasting(Variant(e));
    c.As<ITLSurveyCoordinate>()->SetNorthing(Variant(n));
    return c;
  }
  ComPtr<ISurveyObject> Point(const char* name, ISurveyObject* coordinate) {
    ComPtr<ISurveyObject> p = New<ISurveyPointClass>(kSurveyPointKind);
    p.As<ITLSurveyPoint>()->SetName(name);
    p.As<ISurveyRelationsEdit>()->AddRelated(coordinate, 3, -1);
    return p;
  }
  HRESULT MergeAll(const std::vector<ISurveyObject*>& objects) {
    ComPtr<ISurveyDataMerger> merger;
    HRESULT hr = com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger);
    for (size_t i = 0; SUCCEEDED(hr) && i < objects.size(); ++i) {
      int32_t handle = 0;
      hr = merger->Add(objects[i], &handle);
    }
    return FAILED(hr) ? hr : merger->Merge(VARIANT_TRUE, -1, nullptr);
  }
  ComPtr<ISurveyObject> Reload(int32_t kind, int32_t id) {
    ComPtr<ISurveyObject> object;
    EXPECT_EQ(ClassOfKind(kind)->GetObject(id, object.ReleaseAndGetAddressOf()), S_OK);
    return object;
  }
  void ExpectRelated(ISurveyObject* object, int index, int32_t id, int32_t role) {
    ComPtr<ISurveyObject> related;
    int32_t actualRole = -9;
    ASSERT_EQ(ComPtr<ISurveyObject>(object).As<ISurveyRelationsEdit>()->Related(
                  index, related.ReleaseAndGetAddressOf(), &actualRole),
              S_OK);
    EXPECT_EQ(IdOf(related.Get()), id);
    EXPECT_EQ(actualRole, role);
  }

  ComPtr<ISurveyDataset> dataset_;
  ComPtr<ISurvey> survey_;
};

TEST_P(SurveyDatasetEnginesTest, stored_objects_read_back_with_their_values_relations_and_shapes) {
  ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
  c1.As<ITLSurveyCoordinate>()->SetHeight(Variant(12.5));
  c1.As<ITLSurveyCoordinate>()->SetDate(Variant::Date(45000.5));
  ComPtr<ISurveyObject> c2 = Coordinate(500300.0, 5300100.0);  // no height
  ComPtr<ISurveyObject> p1 = Point("P1", c1.Get()), p2 = Point("P2", c2.Get());
  ComPtr<ISurveyObject> m = New<ISurveyMeasurementClass>(kMeasurementKind);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  m.As<IPolarMeasurement>()->SetHzAngleType(survey::kHzAngleCounterClockwise);
  m.As<IQMXObjectInfo>()->SetRemarks("first shot");
  m.As<ICorrectionValues>()->SetCompensatorOn(1);
  // Values of another type than their columns' keep rows of their own.
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant("short"));
  m.As<IQMXMeasOffset>()->SetOffsetRight(Variant(int16_t{-3}));
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ComPtr<ISurveyObject> s = New<ISurveySetupClass>(kSetupKind);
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

TEST_P(SurveyDatasetEnginesTest, a_large_write_stores_every_object_once) {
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

// A server keeps versions, so its survey datasets are merged in edit sessions; a file's are not.
TEST_P(SurveyDatasetEnginesTest, a_new_dataset_is_versioned_where_the_geodatabase_keeps_versions) {
  VARIANT_BOOL versioned = VARIANT_FALSE;
  ASSERT_EQ(dataset_.As<IVersionedObject>()->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned != VARIANT_FALSE, GetParam() == Engine::Server);
}

INSTANTIATE_TEST_SUITE_P(Engines, SurveyDatasetEnginesTest,
                         ::testing::Values(Engine::File, Engine::Server), gdb::testing::EngineName);

}  // namespace
}  // namespace surveycore_test
