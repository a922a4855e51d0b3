// CInstrumentSetup: the instrument standing on a setup point, with its height, the date of the
// setup, two a-priori standard deviations (CStdDevInstrumentSetup), the unit of the height and an
// attached result object ("ovraSurveyExt.InstrumentSetup.1").
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/InstrumentSetup.h"

namespace survey {

class CInstrumentSetup : public com::ComObject<CStdDevInstrumentSetup, IInstrumentSetup,
                                               ISurveyResults, IInstrumentSetupUnitDef,
                                               IInstrumentSetupUnitDefEdit, ISupportErrorInfo>,
                         public com::PooledObject {
 public:
  static constexpr GUID kClsid = CLSID_InstrumentSetup;
  static constexpr const char* kProgId = "ovraSurveyExt.InstrumentSetup.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.InstrumentSetup";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"InstrumentSetup", CLSID_InstrumentSetup>.data();

  // IInstrumentSetup
  HRESULT SetInstrumentHeight(const com::Variant& v) override { return height_.Put(v); }
  HRESULT InstrumentHeight(com::Variant* v) override { return height_.Get(v); }
  HRESULT SetDate(const com::Variant& v) override { return date_.Put(v); }
  HRESULT Date(com::Variant* v) override { return date_.Get(v); }
  using CStdDevInstrumentSetup::CopyFrom;  // the standard deviations'
  HRESULT CopyFrom(IInstrumentSetup* other) override;

  // ISurveyResults
  HRESULT SetResults(IUnknown* results) override;
  HRESULT Results(IUnknown** results) override { return GetResults(results_, results); }

  // IInstrumentSetupUnitDef, IInstrumentSetupUnitDefEdit
  HRESULT InstrumentHeightUnit(IScalarReference** unit) override;
  HRESULT SetInstrumentHeightUnit(IScalarReference* unit) override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  PlainSlot height_, date_;
  com::ComPtr<IUnknown> results_;
  com::ComPtr<IScalarReference> heightUnit_;
};

}  // namespace survey
