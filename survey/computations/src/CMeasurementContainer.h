// CMeasurementContainer: the observations made from one point setup, in order
// ("ovraSurveyExt.MeasContainer.1"). Each entry pairs a measurement (polar or grid) with the
// coordinate of its target, each with a role stored as given; nothing is sorted or checked for
// duplicates, and the same object may stand in several entries.
#pragma once

#include <vector>

#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/MeasurementContainer.h"

namespace survey {

class CMeasurementContainer : public com::ComObject<IMeasurementContainer, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_MeasurementContainer;
  static constexpr const char* kProgId = "ovraSurveyExt.MeasContainer.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.MeasContainer";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"MeasContainer", CLSID_MeasurementContainer>.data();

  // IMeasurementContainer
  HRESULT Count(int32_t* count) override;
  HRESULT Reserved1(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT Reserved2(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT TargetCoordinate(int32_t index, ISurveyCoordinate** target, int32_t* targetRole) override;
  HRESULT Measurement(int32_t index, IUnknown** measurement, int32_t* measurementRole) override;
  HRESULT Insert(int32_t index, IUnknown* measurement, int32_t measurementRole, IUnknown* target,
                 int32_t targetRole) override;
  HRESULT Remove(int32_t index) override;
  HRESULT Clear() override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  struct Entry {
    int32_t measurementRole;
    com::ComPtr<IUnknown> measurement;
    int32_t targetRole;
    com::ComPtr<IUnknown> target;
  };

  bool IsPosition(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < entries_.size();
  }

  std::vector<Entry> entries_;
};

}  // namespace survey
