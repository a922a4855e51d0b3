/*
 * Builds the survey dataset the tests work on and drives it through its COM interfaces.
 * CreateDataset or ReopenFrom must fill dataset_ and survey_ before any step that makes, finds or
 * reloads an object. New objects go through MergeAll, after which IdOf gives the ids that Reload
 * and ExpectRelated take. Those ids, unlike the object pointers, stay usable across a reopening.
 * The two fixtures differ in where the workspace comes from and share these steps.
 */
#include "SurveyDatasetFixture.h"

#include "CalcoraStandIns.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore_test {

using com::ComPtr;
using com::Variant;

std::string Numbered(const char* prefix, int64_t number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

int32_t IdOf(ISurveyObject* object) {
  int32_t id = 0;
  EXPECT_EQ(object->ObjectID(&id), S_OK);
  return id;
}

// The role starts at -9, which no test expects, so a call that leaves it unset cannot pass for a
// match. A failed ASSERT leaves only this helper, before the related object is used; the calling
// test goes on.
void ExpectRelated(ISurveyObject* object, int index, int32_t id, int32_t role) {
  ComPtr<ISurveyObject> related;
  int32_t actualRole = -9;
  ASSERT_EQ(ComPtr<ISurveyObject>(object).As<ISurveyRelationsEdit>()->Related(
                index, related.ReleaseAndGetAddressOf(), &actualRole),
            S_OK);
  EXPECT_EQ(IdOf(related.Get()), id);
  EXPECT_EQ(actualRole, role);
}

// A failed ASSERT here is fatal within SetUp, so GoogleTest skips the test body but still runs
// TearDown.
void SurveyDatasetSteps::CreateDataset(IDataWorkspace* workspace) {
  RegisterCalcoraStandIns();
  ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ISpatialReference> reference = utm.As<ISpatialReference>();
  // Set before the dataset is made from this reference. Test coordinates such as 500100.5,
  // 5300200.25 lie within the domain.
  ASSERT_EQ(reference->SetDomain(400000.0, 600000.0, 5000000.0, 6000000.0), S_OK);
  dataset_ = surveycore::CreateSurveyDataset(workspace, "Survey", reference.Get());
  ASSERT_EQ(dataset_->CreateSurvey("A", "Job A", survey_.ReleaseAndGetAddressOf()), S_OK);
}

// Takes the caller's workspace pointer by reference, since resetting a copy would leave the old
// workspace open. Objects a test still holds are its own to release first.
void SurveyDatasetSteps::ReopenFrom(ComPtr<IDataWorkspace>& workspace, const std::string& location,
                                    const char* dataset) {
  ReleaseDataset();
  // Reset ahead of the assignment, which would otherwise open the new workspace while the old one
  // is still held.
  workspace.Reset();
  workspace = gdb::OpenWorkspace(location);
  dataset_ = surveycore::OpenSurveyDataset(workspace.Get(), dataset);
  ComPtr<IEnumSurvey> surveys;
  // The dataset must hold a survey with the prefix A, or the Next below fails.
  ASSERT_EQ(dataset_->Surveys("PREFIX='A'", surveys.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(surveys->Next(survey_.ReleaseAndGetAddressOf()), S_OK);
}

void SurveyDatasetSteps::ReleaseDataset() {
  survey_.Reset();
  dataset_.Reset();
}

// Takes the first class listed for the kind. EXPECT is used because ASSERT cannot return from a
// function with a result, so a failure can give back an empty pointer.
ComPtr<ISurveyClass> SurveyDatasetSteps::ClassOfKind(int32_t kind) {
  ComPtr<IEnumSurveyClass> classes;
  ComPtr<ISurveyClass> found;
  EXPECT_EQ(
      dataset_.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_EQ(classes->Next(found.ReleaseAndGetAddressOf()), S_OK);
  return found;
}

namespace {
// Each kind's class makes objects through an interface of its own, given as ICreate. A class
// without it is reported as a failure and yields an empty object.
template <class ICreate>
ComPtr<ISurveyObject> Create(ISurveyClass* surveyClass, ISurvey* survey) {
  ComPtr<ISurveyObject> made;
  ComPtr<ICreate> creator = ComPtr<ISurveyClass>(surveyClass).As<ICreate>();
  EXPECT_TRUE(creator);
  if (creator) {
    EXPECT_EQ(creator->CreateObject(survey, made.ReleaseAndGetAddressOf()), S_OK);
  }
  return made;
}
}  // namespace

ComPtr<ISurveyObject> SurveyDatasetSteps::NewObject(int32_t kind) {
  ComPtr<ISurveyClass> surveyClass = ClassOfKind(kind);
  switch (kind) {
    case surveycore::kSurveyPointKind:
      return Create<ISurveyPointClass>(surveyClass.Get(), survey_.Get());
    case surveycore::kMeasurementKind:
      return Create<ISurveyMeasurementClass>(surveyClass.Get(), survey_.Get());
    case surveycore::kSetupKind:
      return Create<ISurveySetupClass>(surveyClass.Get(), survey_.Get());
    // Coordinates come here, as does any kind without a case above.
    default:
      return Create<ISurveyCoordinateClass>(surveyClass.Get(), survey_.Get());
  }
}

ComPtr<ISurveyObject> SurveyDatasetSteps::Reload(int32_t kind, int32_t id) {
  ComPtr<ISurveyObject> object;
  EXPECT_EQ(ClassOfKind(kind)->GetObject(id, object.ReleaseAndGetAddressOf()), S_OK);
  return object;
}

ComPtr<ISurveyObject> SurveyDatasetSteps::Coordinate(double e, double n) {
  ComPtr<ISurveyObject> c = NewObject(surveycore::kCoordinateKind);
  ComPtr<ITLSurveyCoordinate> values = c.As<ITLSurveyCoordinate>();
  EXPECT_EQ(values->SetEasting(Variant(e)), S_OK);
  EXPECT_EQ(values->SetNorthing(Variant(n)), S_OK);
  return c;
}

// The coordinate is related in role 3, the role ExpectRelated is given for it; with a null
// coordinate the point has no relation.
ComPtr<ISurveyObject> SurveyDatasetSteps::Point(const char* name, ISurveyObject* coordinate) {
  ComPtr<ISurveyObject> p = NewObject(surveycore::kSurveyPointKind);
  EXPECT_EQ(p.As<ITLSurveyPoint>()->SetName(name), S_OK);
  if (coordinate) {
    EXPECT_EQ(p.As<ISurveyRelationsEdit>()->AddRelated(coordinate, 3, -1), S_OK);
  }
  return p;
}

// Returns the first failure at once, so Merge runs only when every object was added.
HRESULT SurveyDatasetSteps::MergeAll(const std::vector<ISurveyObject*>& objects) {
  ComPtr<ISurveyDataMerger> merger;
  HRESULT hr = com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger);
  if (FAILED(hr)) return hr;
  for (ISurveyObject* object : objects) {
    int32_t handle = 0;
    if (FAILED(hr = merger->Add(object, &handle))) return hr;
  }
  return merger->Merge(VARIANT_FALSE, -1, nullptr);
}

void SurveyDatasetFixture::SetUp() {
  path_ = dir_.File("survey.gdb");
  workspace_ = gdb::CreateWorkspace(path_);
  CreateDataset(workspace_.Get());
}

void SurveyDatasetFixture::TearDown() {
  com::testing::ClearFailures();
  // Needed here because members of a base class outlive those of the derived one: dataset_ would
  // otherwise still be held when dir_ is destroyed.
  ReleaseDataset();
}

void SurveyDatasetTest::SetUp() {
  EngineWorkspaceTest::SetUp();
  // A skip in the base SetUp only returns from that function, so it has to be checked again here.
  if (IsSkipped()) return;
  CreateDataset(workspace_.Get());
}

void SurveyDatasetTest::TearDown() {
  com::testing::ClearFailures();
  ReleaseDataset();
}

std::shared_ptr<gdb::Database> SurveyDatasetTest::OpenDatabase() const {
  return schema_ ? gdb::Database::Open(schema_->Connection())
                 : gdb::Database::Open(location_, false);
}

std::shared_ptr<gdb::Database> SurveyDatasetTest::OpenOther() const {
  if (!schema_) return gdb::Database::Open(location_, false);
  gdb::ServerConnection other = schema_->Connection();
  // Clears the schema in a copy; the connection schema_ holds keeps its own.
  other.schema.clear();
  return gdb::Database::Open(other);
}

// Quotes schema and table separately, as quoting them joined would make one name with a dot in it.
std::string SurveyDatasetTest::Table(const std::string& name) const {
  const std::string table = gdb::Database::QuoteIdentifier(name);
  return schema_ ? gdb::Database::QuoteIdentifier(schema_->Connection().schema) + "." + table
                 : table;
}

// Gives -1 where the query returns no row, which keeps that apart from a count of 0.
int64_t SurveyDatasetTest::Count(gdb::Database& db, const std::string& sql) {
  gdb::Statement s = db.Prepare(sql);
  return s.Step() ? s.Int64(0) : -1;
}

// Both points are required, unlike the coordinate in Point. The start is related first, so it is
// at index 0 in role 1 and the target at index 1 in role 2. An angle of 1.25 gives the remark
// "shot 1.250000", as std::to_string writes six decimals.
ComPtr<ISurveyObject> SurveyDatasetTest::Measurement(double hz, ISurveyObject* from,
                                                     ISurveyObject* to) {
  ComPtr<ISurveyObject> m = NewObject(surveycore::kMeasurementKind);
  EXPECT_EQ(m.As<IPolarMeasurement>()->SetHzAngle(Variant(hz)), S_OK);
  EXPECT_EQ(m.As<IQMXObjectInfo>()->SetRemarks("shot " + std::to_string(hz)), S_OK);
  EXPECT_EQ(m.As<ISurveyRelationsEdit>()->AddRelated(from, 1, -1), S_OK);
  EXPECT_EQ(m.As<ISurveyRelationsEdit>()->AddRelated(to, 2, -1), S_OK);
  return m;
}

}  // namespace surveycore_test
