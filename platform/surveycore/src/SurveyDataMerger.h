// SurveyDataMerger: buffers new survey objects, then stores them into their survey dataset in
// one go. Its operations fail on demand as "SurveyDataMerger.<operation>".
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {

class SurveyDataMerger : public com::ComObject<ISurveyDataMerger> {
 public:
  static constexpr GUID kClsid = kClsidSurveyDataMerger;

  HRESULT SetMessageLog(IUnknown* log) override;
  HRESULT Add(IUnknown* object, int32_t* handle) override;
  HRESULT StoredObject(int32_t handle, IUnknown** object) override;
  HRESULT Merge(VARIANT_BOOL flag, int32_t limit, ITrackCancel* tracker) override;
  HRESULT Errors(int32_t* count, com::Bstr* text) override;

 private:
  void ReportError(const std::string& text);
  HRESULT RunMerge(ITrackCancel* tracker);

  com::ComPtr<IMessageLog> log_;
  std::vector<com::ComPtr<ISurveyObject>> added_;  // by handle - 1
  size_t merged_ = 0;                              // added_[merged_...] wait for a merge
  std::vector<std::string> errors_;
};

}  // namespace surveycore
