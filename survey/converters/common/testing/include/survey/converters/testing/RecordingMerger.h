// A merger for the converters' import tests: registered under the merger's class identifier, it
// records the calls it receives, with what they were given, and answers MergeAll as told.
#pragma once

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/MessageLog.h"
#include "surveycore/OperationCodeHandler.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace survey::converters::testing {

// The calls a merger received, in order, with what they were given.
struct MergerCalls {
  std::vector<std::string> names;
  com::ComPtr<IDataExchangeContainer> container;
  com::ComPtr<IMessageLog> log;
  com::ComPtr<ICoordinateImportSettings> settings;
  com::ComPtr<ISurvey> target;
  com::ComPtr<IOperationCodeHandler> handler;
  com::ComPtr<ITrackCancel> tracker;
  VARIANT_BOOL flag = VARIANT_FALSE;
  HRESULT mergeResult = S_OK;  // what MergeAll answers
};

// What every recording merger records into.
inline MergerCalls& RecordedMergerCalls() {
  static MergerCalls calls;
  return calls;
}

class RecordingMerger : public com::ComObject<ITLDataExMerger> {
 public:
  HRESULT MessageLog(IMessageLog**) override { return E_NOTIMPL; }
  HRESULT SetMessageLog(IMessageLog* log) override {
    Calls().names.push_back("SetMessageLog");
    Calls().log = log;
    return S_OK;
  }
  HRESULT ImportSettings(ICoordinateImportSettings**) override { return E_NOTIMPL; }
  HRESULT SetImportSettings(ICoordinateImportSettings* settings) override {
    Calls().names.push_back("SetImportSettings");
    Calls().settings = settings;
    return S_OK;
  }
  HRESULT DataContainer(IDataExchangeContainer**) override { return E_NOTIMPL; }
  HRESULT SetDataContainer(IDataExchangeContainer* container) override {
    Calls().names.push_back("SetDataContainer");
    Calls().container = container;
    return S_OK;
  }
  HRESULT MergePoints(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeSetups(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeFeatures(ISurvey*, ITrackCancel*, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT MergeAll(ISurvey* target, IOperationCodeHandler* handler, ITrackCancel* tracker,
                   VARIANT_BOOL flag) override {
    Calls().names.push_back("MergeAll");
    Calls().target = target;
    Calls().handler = handler;
    Calls().tracker = tracker;
    Calls().flag = flag;
    return Calls().mergeResult;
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
  static MergerCalls& Calls() { return RecordedMergerCalls(); }
};

// Makes the merger class the recording one, its calls cleared first.
inline void RegisterRecordingMerger() {
  RecordedMergerCalls() = MergerCalls{};
  com::ClassInfo info;
  info.clsid = CLSID_TLDataExMerger;
  info.create = [](IUnknown* outer, REFIID iid, void** ppv) {
    return com::CreateInstance<RecordingMerger>(outer, iid, ppv);
  };
  com::RegisterClass(info);
}

// Gives the merger class back to its server.
inline void RevokeRecordingMerger() {
  com::RevokeClass(CLSID_TLDataExMerger);
  RecordedMergerCalls() = MergerCalls{};
}

}  // namespace survey::converters::testing
