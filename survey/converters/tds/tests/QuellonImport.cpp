#include "QuellonImport.h"

#include <fstream>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/FormatOrigin.h"
#include "surveycore/SurveyDataset.h"

namespace survey::tds::testing {
namespace {

class RecordingMerger : public com::ComObject<ITLDataExMerger> {
 public:
  static constexpr GUID kClsid = CLSID_TLDataExMerger;
  explicit RecordingMerger(MergerCalls& calls) : calls_(calls) {}

  HRESULT MessageLog(IMessageLog**) override { return E_NOTIMPL; }
  HRESULT SetMessageLog(IMessageLog* log) override {
    calls_.names.push_back("SetMessageLog");
    calls_.log = log;
    return S_OK;
  }
  HRESULT ImportSettings(ICoordinateImportSettings**) override { return E_NOTIMPL; }
  HRESULT SetImportSettings(ICoordinateImportSettings* settings) override {
    calls_.names.push_back("SetImportSettings");
    calls_.settings = settings;
    return S_OK;
  }
  HRESULT DataContainer(IDataExchangeContainer**) override { return E_NOTIMPL; }
  HRESULT SetDataContainer(IDataExchangeContainer* container) override {
    calls_.names.push_back("SetDataContainer");
    calls_.container = container;
    return S_OK;
  }
  HRESULT MergePoints(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeSetups(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeFeatures(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeAll(ISurvey* target, IOperationCodeHandler* handler, ITrackCancel* tracker,
                   VARIANT_BOOL flag) override {
    calls_.names.push_back("MergeAll");
    calls_.target = target;
    calls_.handler = handler;
    calls_.tracker = tracker;
    calls_.flag = flag;
    return calls_.mergeResult;
  }
  HRESULT ExportSurveyObjects(ISurveyObjectCollection*, const com::Variant&,
                              ITrackCancel*) override {
    return E_NOTIMPL;
  }
  HRESULT SetPreferredDataMergeMode(int32_t) override { return E_NOTIMPL; }
  HRESULT PreferredDataMergeMode(int32_t*) override { return E_NOTIMPL; }
  HRESULT SetReconcileRetries(int32_t) override { return E_NOTIMPL; }
  HRESULT ReconcileRetries(int32_t*) override { return E_NOTIMPL; }

 private:
  MergerCalls& calls_;
};

}  // namespace

MergerCalls QuellonImportTest::calls_;

void QuellonImportTest::SetUp() {
  ASSERT_TRUE(servers_.Registered());
  ASSERT_TRUE(servers_.RegisterAlso(CALCORA_PATH));
  calls_ = MergerCalls{};
  workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
  target_ = NewTarget("Survey", Utm().Get());
  ASSERT_TRUE(target_);
  ASSERT_EQ(com::MakeObject(&log_), S_OK);
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  ASSERT_EQ(com::MakeObject(&converter_), S_OK);
  ASSERT_EQ(converter_->SetMessageLog(log_.Get()), S_OK);
  com::ComPtr<ISurveyFormat> format;
  ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(format.As<IFormatOrigin>()->SetSpatialReference(Utm().Get()), S_OK);
}

void QuellonImportTest::TearDown() {
  if (recording_) com::RevokeClass(CLSID_TLDataExMerger);
  calls_ = MergerCalls{};
  com::testing::ResetCreationFailures();
  com::testing::ClearFailures();
}

com::ComPtr<ISpatialReference> QuellonImportTest::Utm(bool feet) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> projected;
  EXPECT_EQ(factory->CreateProjectedCoordinateSystem(32632, projected.ReleaseAndGetAddressOf()),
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

com::ComPtr<ISurvey> QuellonImportTest::NewTarget(const std::string& name,
                                                  ISpatialReference* reference) {
  auto dataset = surveycore::CreateSurveyDataset(workspace_.Get(), name, reference);
  com::ComPtr<ISurvey> survey;
  EXPECT_EQ(dataset->CreateSurvey("T", "Target", survey.ReleaseAndGetAddressOf()), S_OK);
  return survey;
}

void QuellonImportTest::RecordMerger() {
  com::ClassInfo info;
  info.clsid = CLSID_TLDataExMerger;
  info.create = [](IUnknown* outer, REFIID iid, void** ppv) {
    return com::CreateInstance<RecordingMerger>(outer, iid, ppv, calls_);
  };
  com::RegisterClass(info);
  recording_ = true;
}

HRESULT QuellonImportTest::Import(const std::string& content, ISurvey* target) {
  const std::string path = dir_.File("book.raw");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  return converter_->Import(path, target ? target : target_.Get(), tracker_.Get(), VARIANT_TRUE);
}

std::vector<std::string> QuellonImportTest::Messages() const {
  std::vector<std::string> messages;
  for (const surveycore::MessageLog::Entry& entry : log_->Entries())
    messages.push_back(std::to_string(entry.level) + " " + entry.text);
  return messages;
}

}  // namespace survey::tds::testing
