// What a computation may leave on an instrument setup: one residual, a VARIANT stored exactly as
// put and VT_EMPTY until then.
#pragma once

#include "com/Variant.h"

// Marks an object as the result object of an instrument setup.
struct IInstrumentSetupResults : IUnknown {
  COM_INTERFACE_ID("{F5C4D6E3-CE00-11D5-924A-00508B48AE82}");
};

struct IResidualInstrumentSetup : IUnknown {
  COM_INTERFACE_ID("{B8356A7C-5990-11D5-922C-00508B48AE82}");
  virtual HRESULT SetInstrumentSetupResidual(const com::Variant& value) = 0;
  virtual HRESULT InstrumentSetupResidual(com::Variant* value) = 0;
};

// Calcora's instrument setup result class ("ovraSurveyExt.InstrumentSetupRes.1").
inline constexpr CLSID CLSID_InstrumentSetupResults =
    com::GuidLiteral("{F5C4D6E4-CE00-11D5-924A-00508B48AE82}");
