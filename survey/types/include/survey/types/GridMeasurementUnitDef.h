// The units of a grid measurement: the two horizontal differences, the height difference and the
// rod height.
#pragma once

#include "com/Unknown.h"

struct IScalarReference;

struct IGridMeasurementUnitDef : IUnknown {
  COM_INTERFACE_ID("{7D4912BA-5FEE-11D5-922E-00508B48AE82}");
  // Without a unit of its own the measurement makes the meter on first request and keeps it.
  virtual HRESULT DeltaEastingUnit(IScalarReference** unit) = 0;
  virtual HRESULT DeltaNorthingUnit(IScalarReference** unit) = 0;
  virtual HRESULT DeltaHeightUnit(IScalarReference** unit) = 0;
  virtual HRESULT RodHeightUnit(IScalarReference** unit) = 0;
};

struct IGridMeasurementUnitDefEdit : IUnknown {
  COM_INTERFACE_ID("{7D4912BE-5FEE-11D5-922E-00508B48AE82}");
  // Stored as given; null empties the slot, so that the next get makes the meter again.
  virtual HRESULT SetDeltaEastingUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetDeltaNorthingUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetDeltaHeightUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetRodHeightUnit(IScalarReference* unit) = 0;
};
