// CPointSetupContainer: the point setups a computation method works on, in order
// ("ovraSurveyExt.PntSetupContainer.1"). Setups are stored as given and asked for IPointSetup
// only when handed out; the same setup may stand in several places.
#pragma once

#include <vector>

#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/PointSetupContainer.h"

namespace survey {

class CPointSetupContainer : public com::ComObject<IPointSetupContainer, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_PointSetupContainer;
  static constexpr const char* kProgId = "ovraSurveyExt.PntSetupContainer.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.PntSetupContainer";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"PntSetupContainer", CLSID_PointSetupContainer>.data();

  // IPointSetupContainer
  HRESULT Item(int32_t index, IPointSetup** pointSetup) override;
  HRESULT Count(int32_t* count) override;
  HRESULT Insert(int32_t index, IUnknown* pointSetup) override;
  HRESULT Remove(int32_t index) override;
  HRESULT Clear() override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  bool IsPosition(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < setups_.size();
  }

  std::vector<com::ComPtr<IUnknown>> setups_;
};

}  // namespace survey
