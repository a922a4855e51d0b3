// SurveyHelper: the default devices of each device kind and survey package, as a host sets
// them for the computations.
#pragma once

#include <map>
#include <utility>

#include "com/Object.h"
#include "surveycore/Devices.h"

namespace surveycore {

class SurveyHelper : public com::ComObject<IDefaultDevices> {
 public:
  static constexpr GUID kClsid = kClsidSurveyHelper;

  HRESULT SetDefaultDevices(int32_t kind, IUnknown* package, int32_t type, ISurveyDevice* primary,
                            ISurveyDevice* secondary, ISurveyDevice* intermediate) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT DefaultDevices(int32_t kind, IUnknown* package, int32_t* type, ISurveyDevice** primary,
                         ISurveyDevice** secondary, ISurveyDevice** intermediate) override;

 private:
  struct Defaults {
    int32_t type;
    com::ComPtr<ISurveyDevice> primary, secondary, intermediate;
  };
  std::map<std::pair<int32_t, GUID>, Defaults> defaults_;
};

}  // namespace surveycore
