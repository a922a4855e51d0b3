// A polar measurement that the least-squares adjustment rejected as an outlier, read-only: the
// point setup it was taken from, the measurement and its target coordinate, the two values of
// the rejection record as the adjustment engine reports it, and one value each for the Hz angle,
// the V angle and the slope distance, set only for those the rejection concerns and VT_EMPTY for
// the others.
//
// Made only by the adjustment (no class identifier); clients get it from its statistics.
#pragma once

#include "com/Variant.h"

struct IPointSetup;
struct IPolarMeasurement;
struct ISurveyCoordinate;

struct IRejectedPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{CF5C3B4D-3B1A-11D6-9271-00508B48AE82}");
  // E_FAIL and null when no point setup is held.
  virtual HRESULT PointSetup(IPointSetup** setup) = 0;
  virtual HRESULT RejectionValue1(com::Variant* value) = 0;
  virtual HRESULT RejectionValue2(com::Variant* value) = 0;
  virtual HRESULT HzAngleValue(com::Variant* value) = 0;
  virtual HRESULT VAngleValue(com::Variant* value) = 0;
  virtual HRESULT SlopeDistanceValue(com::Variant* value) = 0;
  // E_POINTER, writing neither, when either pointer is null. Otherwise both are set to null and
  // each is filled when the object holds one; S_OK also when it holds neither.
  virtual HRESULT GetMeasurement(IPolarMeasurement** measurement, ISurveyCoordinate** target) = 0;
};
