#include "MergerTest.h"

#include <cstring>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/StdDevSurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "win/RegistryKey.h"

namespace survey::testing {
namespace {

constexpr const char* kSettingsKey = "Software\\Ovra\\Tallis\\DataExchange\\Importer";
constexpr const char* kSettingNames[] = {"ReconcileRetries", "PreferredDataMergeMode",
                                         "DisableFeatureCodes"};

template <class I>
HRESULT GetHeld(const com::ComPtr<I>& held, I** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  if (!held) return E_FAIL;
  return com::Out(out, held);
}

}  // namespace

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

void MergerTest::SetUp() {
  ASSERT_TRUE(fieldora_.Registered());
  ASSERT_TRUE(fieldora_.RegisterCalcora());
  workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
  com::ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
  dataset_ = surveycore::CreateSurveyDataset(workspace_.Get(), "Survey",
                                             utm.As<ISpatialReference>().Get());
  ASSERT_EQ(dataset_->CreateSurvey("T", "Target", target_.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(com::MakeObject(&log_), S_OK);
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  ASSERT_EQ(com::MakeObject(&merger_), S_OK);
  ASSERT_EQ(merger_->SetMessageLog(log_.Get()), S_OK);
}

void MergerTest::TearDown() {
  com::testing::ResetCreationFailures();
  com::testing::ClearFailures();
}

void MergerTest::ScriptSteps(std::vector<std::pair<MergeStep, HRESULT>> results) {
  merger_->ReplaceStepsForTesting([this, results](MergeStep step, HRESULT) {
    steps_.push_back(step);
    for (const auto& [which, result] : results)
      if (which == step) return result;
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

void MergerTest::MakeRemote(bool versioned) {
  ASSERT_EQ(Workspace()->SetType(gdb::kRemoteDatabaseWorkspace), S_OK);
  ASSERT_EQ(dataset_.As<IVersionedObject>()->RegisterAsVersioned(versioned ? VARIANT_TRUE
                                                                           : VARIANT_FALSE),
            S_OK);
}

void StoreSettings(int32_t reconcileRetries, int32_t preferredMode, int32_t disableFeatureCodes) {
  win::RegistryKey key = win::RegistryKey::Create(win::HKEY_CURRENT_USER, kSettingsKey);
  const int32_t values[] = {reconcileRetries, preferredMode, disableFeatureCodes};
  for (int i = 0; i < 3; ++i) key.SetDword(kSettingNames[i], static_cast<win::DWORD>(values[i]));
}

std::vector<int32_t> StoredSettings() {
  win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CURRENT_USER, kSettingsKey);
  std::vector<int32_t> values;
  for (const char* name : kSettingNames) {
    std::optional<win::DWORD> value = key.GetDword(name);
    values.push_back(value ? static_cast<int32_t>(*value) : -99);
  }
  return values;
}

}  // namespace survey::testing
