// The unit of an instrument setup's height.
#pragma once

#include "com/Unknown.h"

struct IScalarReference;

struct IInstrumentSetupUnitDef : IUnknown {
  COM_INTERFACE_ID("{7D4912B8-5FEE-11D5-922E-00508B48AE82}");
  // Without a unit of its own the setup makes the meter on first request and keeps it.
  virtual HRESULT InstrumentHeightUnit(IScalarReference** unit) = 0;
};

struct IInstrumentSetupUnitDefEdit : IUnknown {
  COM_INTERFACE_ID("{7D4912C4-5FEE-11D5-922E-00508B48AE82}");
  // Stored as given; null empties the slot, so that the next get makes the meter again.
  virtual HRESULT SetInstrumentHeightUnit(IScalarReference* unit) = 0;
};
