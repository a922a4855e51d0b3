/*
 * Builds the surroundings in which the merger tests run, and reads back what a merge left behind.
 * A test starts with a new geodatabase holding a dataset and a target survey, and a merger that
 * writes to a log the test can read. Most tests replace the merger's steps with scripted answers,
 * run it, and then compare the recorded steps, messages, workspace calls or stored settings. The
 * base SetUp must run before any other helper, because they use the objects it makes. Injected
 * failures and registry values lie outside the fixture object, and only the failures are cleared
 * after a test.
 */
#include "MergerTest.h"

#include <cstring>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataSets.h"
#include "surveycore/StdDevSurveyCoordinate.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/RegistryKey.h"

namespace survey::testing {
namespace {

constexpr const char* kSettingsKey = "Software\\Ovra\\Tallis\\DataExchange\\Importer";
// The order is a contract: StoreSettings writes by index and StoredSettings reads in the same
// order, so the tests' lists mean retries, mode, disabled feature codes.
constexpr const char* kSettingNames[] = {"ReconcileRetries", "PreferredDataMergeMode",
                                         "DisableFeatureCodes"};

// The out pointer is checked first, so a bad one is reported even when nothing is held. An object
// that was never put is E_FAIL, not S_OK with null.
template <class I>
HRESULT GetHeld(const com::ComPtr<I>& held, I** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  if (!held) return E_FAIL;
  return com::Out(out, held);
}

}  // namespace

// Putting null lets go of the held object, and the get then answers E_FAIL through GetHeld. The
// transformation and the default standard deviation behave the same way.
HRESULT ImportSettings::SetSourceSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}
HRESULT ImportSettings::SourceSpatialReference(ISpatialReference** reference) {
  return GetHeld(reference_, reference);
}
HRESULT ImportSettings::SetTransformation(IUnknown* transformation) {
  transformation_ = transformation;
  return S_OK;
}
HRESULT ImportSettings::Transformation(IUnknown** transformation) {
  return GetHeld(transformation_, transformation);
}
// Unlike the held objects, the separator has no state in which the get reports it as missing;
// whatever is held is handed out.
HRESULT ImportSettings::PrefixSeparator(com::Bstr* separator) {
  return com::Out(separator, separator_);
}
HRESULT ImportSettings::SetPrefixSeparator(const com::Bstr& separator) {
  separator_ = separator;
  return S_OK;
}
HRESULT ImportSettings::DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) {
  return GetHeld(stdDev_, coordinate);
}
HRESULT ImportSettings::SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) {
  stdDev_ = coordinate;
  return S_OK;
}

// The order follows the needs of each part: the dataset lies in the workspace, the target in the
// dataset, and the log must exist before it is put. The settings are only made here and not given
// to the merger, so that tests can see it without any.
void MergerTest::SetUp() {
  ASSERT_TRUE(fieldora_.Registered());
  ASSERT_TRUE(fieldora_.RegisterCalcora());
  workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
  dataset_ =
      surveycore::CreateSurveyDataset(workspace_.Get(), "Survey", SpatialReference(32632).Get());
  ASSERT_EQ(dataset_->CreateSurvey("T", "Target", target_.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(com::MakeObject(&log_), S_OK);
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  ASSERT_EQ(com::MakeObject(&merger_), S_OK);
  ASSERT_EQ(merger_->SetMessageLog(log_.Get()), S_OK);
  ASSERT_EQ(com::MakeObject(&settings_), S_OK);
}

// Injected failures are not part of the fixture and would carry over into the next test.
// GoogleTest calls TearDown even when an assertion in SetUp failed.
void MergerTest::TearDown() {
  com::testing::ResetCreationFailures();
  com::testing::ClearFailures();
}

void MergerTest::ScriptSteps(std::vector<std::pair<MergeStep, HRESULT>> results) {
  // The results are captured by copy, as the merger keeps the function after this call has
  // returned.
  merger_->ReplaceStepsForTesting([this, results](MergeStep step, HRESULT) {
    // Recorded before the answer is chosen, so a failing step is in the list too. The list is not
    // cleared by a new script; steps of several merges in one test follow one another.
    steps_.push_back(step);
    for (const auto& [which, result] : results)
      if (which == step) return result;
    // A step without a scripted result succeeds, except that the extent check answers S_FALSE: it
    // found no explanation, and the failure of the points is logged with its code.
    return step == MergeStep::kCheckImportExtents ? S_FALSE : S_OK;
  });
}

HRESULT MergerTest::MergeAll(IOperationCodeHandler* handler) {
  return merger_->MergeAll(target_.Get(), handler, tracker_.Get(), VARIANT_TRUE);
}

std::vector<std::string> MergerTest::Messages() const {
  std::vector<std::string> messages;
  for (const surveycore::MessageLog::Entry& entry : log_->Entries())
    messages.push_back(std::to_string(entry.level) + " " + entry.text);
  return messages;
}

std::vector<std::string> MergerTest::CallLog() const {
  std::vector<std::string> calls;
  Workspace()->CallLog(&calls);
  return calls;
}

// The workspace is still the one SetUp created; only its type is changed, which lets the tests
// reach the merger's remote cases without a database server.
void MergerTest::MakeRemote(bool versioned) {
  ASSERT_EQ(Workspace()->SetType(gdb::kRemoteDatabaseWorkspace), S_OK);
  ASSERT_EQ(dataset_.As<IVersionedObject>()->RegisterAsVersioned(versioned ? VARIANT_TRUE
                                                                           : VARIANT_FALSE),
            S_OK);
}

// The merger hands out the same container each time, so the sets of several calls gather in it in
// the order of the calls.
com::ComPtr<IDataObjectSet> MergerTest::AddSet(REFCLSID clsid) {
  com::ComPtr<IDataObjectSet> set;
  EXPECT_EQ(com::CreateObject(clsid, &set), S_OK);
  com::ComPtr<IDataExchangeContainer> container;
  EXPECT_EQ(merger_->DataContainer(container.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(container->AddDataSet(set.Get()), S_OK);
  return set;
}

com::ComPtr<IDataObject> MergerTest::NewDataObject(IDataObjectSet* set) {
  com::ComPtr<IDataObject> object;
  EXPECT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  return object;
}

// Everything that refers to the workspace is let go first, so that the dataset is opened anew
// instead of being served by objects still in memory. Afterwards merger_ and target_ are null, and
// helpers such as MergeAll must not be called until a test has set them again.
void MergerTest::ReopenDataset(const char* name) {
  const std::string path = dir_.File("survey.gdb");
  merger_.Reset();
  target_.Reset();
  dataset_.Reset();
  workspace_.Reset();
  workspace_ = gdb::OpenWorkspace(path);
  dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), name);
}

std::vector<com::ComPtr<ISurveyObject>> MergerTest::StoredObjects(ISurveyDataset* dataset,
                                                                  int32_t kind) {
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> surveyClass;
  com::ComPtr<ISurveyClassContainer> container =
      com::ComPtr<ISurveyDataset>(dataset).As<ISurveyClassContainer>();
  EXPECT_EQ(container->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()), S_OK);
  // Only the first class of the kind is read; objects in further classes of that kind are not
  // returned.
  EXPECT_EQ(classes->Next(surveyClass.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IEnumSurveyObject> objects;
  // The null filter asks for all objects. The loop below ends at the first answer other than S_OK,
  // and the vector holds its own reference to each object when the local pointer is reused.
  EXPECT_EQ(surveyClass->Objects(nullptr, objects.ReleaseAndGetAddressOf()), S_OK);
  std::vector<com::ComPtr<ISurveyObject>> stored;
  com::ComPtr<ISurveyObject> object;
  while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) stored.push_back(object);
  return stored;
}

com::ComPtr<ISpatialReference> MergerTest::SpatialReference(int32_t code, bool feet) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  // The size of the code decides the kind of system: 4326 is made as geographic, 32632 as
  // projected. The wish for feet has no effect on a geographic system.
  if (code < 30000) {
    com::ComPtr<IGeographicCoordinateSystem> geographic;
    EXPECT_EQ(factory->CreateGeographicCoordinateSystem(code, geographic.ReleaseAndGetAddressOf()),
              S_OK);
    return geographic.As<ISpatialReference>();
  }
  com::ComPtr<IProjectedCoordinateSystem> projected;
  EXPECT_EQ(factory->CreateProjectedCoordinateSystem(code, projected.ReleaseAndGetAddressOf()),
            S_OK);
  if (feet) {
    com::ComPtr<IUnit> foot;
    EXPECT_EQ(factory->CreateUnit(geometry::kUnitFoot, foot.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(projected.As<IProjectedCoordinateSystem2>()->SetUnits(foot.As<ILinearUnit>().Get(),
                                                                    nullptr),
              S_OK);
  }
  return projected.As<ISpatialReference>();
}

// Makes a second dataset in the same workspace, so a test can merge into a survey with another
// spatial reference. Its survey has the prefix "T", like the target.
com::ComPtr<ISurvey> MergerTest::NewSurveyIn(ISpatialReference* reference,
                                             const std::string& name) {
  com::ComPtr<ISurveyDataset> dataset =
      surveycore::CreateSurveyDataset(workspace_.Get(), name, reference);
  com::ComPtr<ISurvey> survey;
  EXPECT_EQ(dataset->CreateSurvey("T", "Target", survey.ReleaseAndGetAddressOf()), S_OK);
  return survey;
}

void PointSetsMergerTest::SetUp() {
  MergerTest::SetUp();
  // Set before the settings are put, so the merger has the separator from the start: a point
  // "A_101" is split into prefix "A" and name "101".
  settings_->SetPrefixSeparator("_");
  ASSERT_EQ(merger_->SetImportSettings(settings_.Get()), S_OK);
  points_ = AddSet(CLSID_TLPointDataSet);
  coordinates_ = AddSet(CLSID_TLCoordDataSet);
}

com::ComPtr<IDataObject> PointSetsMergerTest::AddPoint(const char* name, double e, double n) {
  com::ComPtr<IDataObject> point = NewDataObject(points_.Get());
  EXPECT_EQ(point.As<ITLSurveyPoint>()->SetName(name), S_OK);
  com::ComPtr<IDataObject> coordinate = NewDataObject(coordinates_.Get());
  auto values = coordinate.As<ISurveyCoordinate>();
  EXPECT_EQ(values->SetEasting(com::Variant(e)), S_OK);
  EXPECT_EQ(values->SetNorthing(com::Variant(n)), S_OK);
  // The coordinate belongs to the point only through this parent link; without it the point would
  // have no position. Only the point is returned, as the coordinate can be reached through its
  // set.
  EXPECT_EQ(coordinate->AddParent(point.Get(), 0), S_OK);
  return point;
}

void StoreSettings(int32_t reconcileRetries, int32_t preferredMode, int32_t disableFeatureCodes) {
  win::RegistryKey key = win::RegistryKey::Create(win::HKEY_CURRENT_USER, kSettingsKey);
  const int32_t values[] = {reconcileRetries, preferredMode, disableFeatureCodes};
  // A negative value survives the unsigned type: -1 is stored as 4294967295, and StoredSettings
  // casts it back to -1.
  for (int i = 0; i < 3; ++i) key.SetDword(kSettingNames[i], static_cast<win::DWORD>(values[i]));
}

std::vector<int32_t> StoredSettings() {
  win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CURRENT_USER, kSettingsKey);
  std::vector<int32_t> values;
  for (const char* name : kSettingNames) {
    std::optional<win::DWORD> value = key.GetDword(name);
    // -99 marks a value that is missing from the key, so that it cannot be taken for a stored 0 or
    // -1.
    values.push_back(value ? static_cast<int32_t>(*value) : -99);
  }
  return values;
}

}  // namespace survey::testing
