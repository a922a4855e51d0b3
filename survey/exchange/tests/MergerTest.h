// Test support for the merger: Fieldora and Calcora registered on the test's registry root, a
// survey dataset "Survey" in a new geodatabase file with the target survey "T", a message log, a
// cancel tracker and a merger made in process, whose steps a test may script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FieldoraServer.h"
#include "TLDataExMerger.h"
#include "com/Object.h"
#include "gdb/WorkspaceInterfaces.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/MessageLog.h"
#include "win/testing/ScopedTempDir.h"

struct IStdDevSurveyCoordinate;

namespace survey::testing {

// A converter's import settings, as the converters keep them: object gets fail until a put.
class ImportSettings : public com::ComObject<ICoordinateImportSettings> {
 public:
  HRESULT SetSourceSpatialReference(ISpatialReference* reference) override;
  HRESULT SourceSpatialReference(ISpatialReference** reference) override;
  HRESULT SetTransformation(IUnknown* transformation) override;
  HRESULT Transformation(IUnknown** transformation) override;
  HRESULT PrefixSeparator(com::Bstr* separator) override;
  HRESULT SetPrefixSeparator(const com::Bstr& separator) override;
  HRESULT DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) override;
  HRESULT SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) override;

 private:
  com::ComPtr<ISpatialReference> reference_;
  com::ComPtr<IUnknown> transformation_;
  com::Bstr separator_;
  com::ComPtr<IStdDevSurveyCoordinate> stdDev_;
};

class MergerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the merger's steps: each call is recorded, and a step answers what `results` gives
  // for it (S_OK, the extents check S_FALSE, by default).
  void ScriptSteps(std::vector<std::pair<MergeStep, HRESULT>> results = {});
  // The steps called so far, in order.
  const std::vector<MergeStep>& Steps() const { return steps_; }
  HRESULT MergeAll(IOperationCodeHandler* handler = nullptr);
  // The messages of the log as "level text".
  std::vector<std::string> Messages() const;
  std::vector<std::string> CallLog() const;
  com::ComPtr<IWorkspaceTesting> Workspace() const { return workspace_.As<IWorkspaceTesting>(); }
  // The survey dataset in a remote database workspace, registered as versioned or not.
  void MakeRemote(bool versioned);
  // A new set of `clsid` in the merger's container, and a new object of a set.
  com::ComPtr<IDataObjectSet> AddSet(REFCLSID clsid);
  static com::ComPtr<IDataObject> NewDataObject(IDataObjectSet* set);
  // Releases the merger, the survey and the workspace, and opens the dataset again from its file.
  void ReopenDataset(const char* name = "Survey");
  // The stored objects of a kind (surveycore::SurveyObjectKind) of a survey dataset.
  static std::vector<com::ComPtr<ISurveyObject>> StoredObjects(ISurveyDataset* dataset,
                                                               int32_t kind);
  // A projected (EPSG code of a UTM zone) or geographic system, its linear unit the foot on
  // request.
  static com::ComPtr<ISpatialReference> SpatialReference(int32_t code, bool feet = false);
  // The survey "T" of a new survey dataset `name` in `reference`, in the same workspace.
  com::ComPtr<ISurvey> NewSurveyIn(ISpatialReference* reference, const std::string& name);

  ScopedFieldoraRegistration fieldora_;
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<ISurveyDataset> dataset_;
  com::ComPtr<ISurvey> target_;
  com::ComPtr<surveycore::MessageLog> log_;
  com::ComPtr<surveycore::CancelTracker> tracker_;
  com::ComPtr<TLDataExMerger> merger_;
  // Not given to the merger until a test puts them.
  com::ComPtr<ImportSettings> settings_;

 private:
  std::vector<MergeStep> steps_;
};

// The merger over a TL point set and a TL coordinate set of its container, with the import
// settings' prefix separator "_".
class PointSetsMergerTest : public MergerTest {
 protected:
  void SetUp() override;
  // A point data object named `name` with a coordinate at (e, n).
  com::ComPtr<IDataObject> AddPoint(const char* name, double e, double n);

  com::ComPtr<IDataObjectSet> points_;
  com::ComPtr<IDataObjectSet> coordinates_;
};

// Writes the three settings as REG_DWORD values under the merger's key.
void StoreSettings(int32_t reconcileRetries, int32_t preferredMode, int32_t disableFeatureCodes);
// The stored settings: ReconcileRetries, PreferredDataMergeMode, DisableFeatureCodes (-99 for a
// missing value).
std::vector<int32_t> StoredSettings();

}  // namespace survey::testing
