// The units of a polar measurement: one each for the horizontal angle, the vertical angle, the
// slope distance and the rod height.
#pragma once

#include "com/Unknown.h"

struct IScalarReference;

struct IPolarMeasurementUnitDef : IUnknown {
  COM_INTERFACE_ID("{7D4912BC-5FEE-11D5-922E-00508B48AE82}");
  // Without a unit of its own the measurement makes the default on first request and keeps it:
  // the radian for the angles, the meter for the lengths.
  virtual HRESULT HzAngleUnit(IScalarReference** unit) = 0;
  virtual HRESULT VAngleUnit(IScalarReference** unit) = 0;
  virtual HRESULT SlopeDistanceUnit(IScalarReference** unit) = 0;
  virtual HRESULT RodHeightUnit(IScalarReference** unit) = 0;
};

struct IPolarMeasurementUnitDefEdit : IUnknown {
  COM_INTERFACE_ID("{7D4912BD-5FEE-11D5-922E-00508B48AE82}");
  // Stored as given; null empties the slot, so that the next get makes the default again.
  virtual HRESULT SetHzAngleUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetVAngleUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetSlopeDistanceUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetRodHeightUnit(IScalarReference* unit) = 0;
};
