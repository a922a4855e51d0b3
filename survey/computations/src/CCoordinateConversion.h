// CCoordinateConversion: the object through which the survey computations turn observations into
// coordinates and back for one instrument line ("ovraSurveyExt.CoordConversion.1"). Its two
// halves (IGridToPolarImpl, IPolarToGridImpl) keep their own inputs and results; they share the
// correction container, the ComputeStdDev switch and the object's own a-priori standard
// deviations, which polar to grid falls back to for a measurement that carries none.
#pragma once

#include "GridToPolarImpl.h"
#include "PolarToGridImpl.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/CoordinateConversion.h"

namespace survey {

class CCoordinateConversion
    : public com::ComObject<ICoordinateConversion, IPolarToGridImpl, IGridToPolarImpl,
                            CStdDevInstrumentSetup, CStdDevPolarMeasurement, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_CoordinateConversion;
  static constexpr const char* kProgId = "ovraSurveyExt.CoordConversion.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.CoordConversion";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"CoordConversion", CLSID_CoordinateConversion>.data();

  HRESULT FinalConstruct() override;

  // ICoordinateConversion. A new container discards the corrections polar to grid holds.
  HRESULT SetCorrectionContainer(IUnknown* container) override;
  HRESULT CorrectionContainer(ICorrectionContainer** container) override;
  HRESULT SetComputeStdDev(VARIANT_BOOL compute) override;
  HRESULT ComputeStdDev(VARIANT_BOOL* compute) override;

  // ISupportErrorInfo: the conversion reports bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  com::ComPtr<IUnknown> container_;
  VARIANT_BOOL computeStdDev_ = VARIANT_FALSE;
};

}  // namespace survey
