// CPointSetup: one station of the instrument, holding its instrument setup and setup coordinate,
// each with a role, and the measurement container of its observations
// ("ovraSurveyExt.PointSetup.1"). What it holds is stored as given and asked for the interface
// the caller wants only when handed out.
#pragma once

#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/PointSetup.h"

namespace survey {

class CPointSetup : public com::ComObject<IPointSetup, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_PointSetup;
  static constexpr const char* kProgId = "ovraSurveyExt.PointSetup.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.PointSetup";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"PointSetup", CLSID_PointSetup>.data();

  // IPointSetup
  HRESULT SetInstrumentSetup(IUnknown* setup, int32_t role) override;
  HRESULT InstrumentSetup(IInstrumentSetup** setup, int32_t* role) override;
  HRESULT SetSetupCoordinate(IUnknown* coordinate, int32_t role) override;
  HRESULT SetupCoordinate(ISurveyCoordinate** coordinate, int32_t* role) override;
  HRESULT SetMeasurementContainer(IUnknown* container) override;
  HRESULT MeasurementContainer(IMeasurementContainer** container) override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  int32_t setupRole_ = 0;
  int32_t coordinateRole_ = 0;
  com::ComPtr<IUnknown> setup_, coordinate_, measurements_;
};

}  // namespace survey
