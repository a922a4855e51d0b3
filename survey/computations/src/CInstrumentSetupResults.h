// CInstrumentSetupResults: the result object of an instrument setup, one plain residual value
// ("ovraSurveyExt.InstrumentSetupRes.1").
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/InstrumentSetupResults.h"

namespace survey {

// A value travels one way in through the setter and back out through the getter, both working on
// the same single variant. PutValue and GetValue do the transfer, and their HRESULT goes to the
// caller unchanged, so this class adds no check or state of its own.
class CInstrumentSetupResults
    : public com::ComObject<IInstrumentSetupResults, IResidualInstrumentSetup, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_InstrumentSetupResults;
  static constexpr const char* kProgId = "ovraSurveyExt.InstrumentSetupRes.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.InstrumentSetupRes";
  // A constexpr pointer can only point at static storage, so the script text outlives each object
  // of the class.
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"InstrumentSetupRes", CLSID_InstrumentSetupResults>.data();

  // IResidualInstrumentSetup
  HRESULT SetInstrumentSetupResidual(const com::Variant& v) override {
    return PutValue(residual_, v);
  }
  HRESULT InstrumentSetupResidual(com::Variant* v) override { return GetValue(residual_, v); }

  // ISupportErrorInfo: result objects report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  com::Variant residual_;
};

}  // namespace survey
