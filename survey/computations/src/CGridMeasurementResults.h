// CGridMeasurementResults: the result object of a grid measurement, which holds no value
// ("ovraSurveyExt.GridMeasResults.1").
#pragma once

#include "SurveyClassScript.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/GridMeasurementResults.h"

namespace survey {

class CGridMeasurementResults : public com::ComObject<IGridMeasurementResults, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_GridMeasurementResults;
  static constexpr const char* kProgId = "ovraSurveyExt.GridMeasResults.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.GridMeasResults";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"GridMeasResults", CLSID_GridMeasurementResults>.data();

  // ISupportErrorInfo: result objects report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
};

}  // namespace survey
