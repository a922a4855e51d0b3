#include "SurveyDatasetFixture.h"

#include "CalcoraStandIns.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"

namespace surveycore_test {

void SurveyDatasetFixture::SetUp() {
  RegisterCalcoraStandIns();
  path_ = dir_.File("survey.gdb");
  workspace_ = gdb::CreateWorkspace(path_);
  com::ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<ISpatialReference> reference = utm.As<ISpatialReference>();
  ASSERT_EQ(reference->SetDomain(400000.0, 600000.0, 5000000.0, 6000000.0), S_OK);
  dataset_ = surveycore::CreateSurveyDataset(workspace_.Get(), "Survey", reference.Get());
  ASSERT_EQ(dataset_->CreateSurvey("A", "Job A", survey_.ReleaseAndGetAddressOf()), S_OK);
}

void SurveyDatasetFixture::TearDown() {
  com::testing::ClearFailures();
}

void SurveyDatasetFixture::Reopen() {
  survey_.Reset();
  dataset_.Reset();
  workspace_.Reset();
  workspace_ = gdb::OpenWorkspace(path_);
  dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), "Survey");
  com::ComPtr<IEnumSurvey> surveys;
  ASSERT_EQ(dataset_->Surveys("PREFIX='A'", surveys.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(surveys->Next(survey_.ReleaseAndGetAddressOf()), S_OK);
}

com::ComPtr<ISurveyClass> SurveyDatasetFixture::ClassOfKind(int32_t kind) {
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> found;
  EXPECT_EQ(
      dataset_.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_EQ(classes->Next(found.ReleaseAndGetAddressOf()), S_OK);
  return found;
}

namespace {
template <class ICreate>
com::ComPtr<ISurveyObject> Create(ISurveyClass* surveyClass, ISurvey* survey) {
  com::ComPtr<ISurveyObject> made;
  com::ComPtr<ICreate> creator = com::ComPtr<ISurveyClass>(surveyClass).As<ICreate>();
  EXPECT_TRUE(creator);
  if (creator) {
    EXPECT_EQ(creator->CreateObject(survey, made.ReleaseAndGetAddressOf()), S_OK);
  }
  return made;
}
}  // namespace

com::ComPtr<ISurveyObject> SurveyDatasetFixture::NewObject(int32_t kind) {
  com::ComPtr<ISurveyClass> surveyClass = ClassOfKind(kind);
  switch (kind) {
    case surveycore::kSurveyPointKind:
      return Create<ISurveyPointClass>(surveyClass.Get(), survey_.Get());
    case surveycore::kMeasurementKind:
      return Create<ISurveyMeasurementClass>(surveyClass.Get(), survey_.Get());
    case surveycore::kSetupKind:
      return Create<ISurveySetupClass>(surveyClass.Get(), survey_.Get());
    default:
      return Create<ISurveyCoordinateClass>(surveyClass.Get(), survey_.Get());
  }
}

HRESULT SurveyDatasetFixture::MergeAll(std::initializer_list<ISurveyObject*> objects) {
  com::ComPtr<ISurveyDataMerger> merger;
  HRESULT hr = com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger);
  if (FAILED(hr)) return hr;
  for (ISurveyObject* object : objects) {
    int32_t handle = 0;
    if (FAILED(hr = merger->Add(object, &handle))) return hr;
  }
  return merger->Merge(VARIANT_TRUE, -1, nullptr);
}

}  // namespace surveycore_test
