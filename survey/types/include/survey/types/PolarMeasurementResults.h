// What an adjustment or a tacheometry leaves on one polar measurement: residuals, W-tests, the
// T-test, redundancies and the relative error ellipse of the line from setup to target.
//
// Values are VARIANTs stored exactly as put and VT_EMPTY until then; nothing is checked or
// converted. The four values of a group follow the polar measurement's own order: Hz angle,
// V angle, slope distance, rod height. Residuals are in the measurement's units (the horizontal
// distance and vertical offset residuals in its distance unit); the other values are
// dimensionless or as the adjustment engine delivers them.
#pragma once

#include "com/Variant.h"

// Marks an object as the result object of a polar measurement.
struct IPolarMeasurementResults : IUnknown {
  COM_INTERFACE_ID("{9B4C316B-CDE2-11D5-924A-00508B48AE82}");
};

struct IResidualPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{B8356A76-5990-11D5-922C-00508B48AE82}");
  virtual HRESULT SetHzAngleResidual(const com::Variant& value) = 0;
  virtual HRESULT HzAngleResidual(com::Variant* value) = 0;
  virtual HRESULT SetVAngleResidual(const com::Variant& value) = 0;
  virtual HRESULT VAngleResidual(com::Variant* value) = 0;
  virtual HRESULT SetSlopeDistanceResidual(const com::Variant& value) = 0;
  virtual HRESULT SlopeDistanceResidual(com::Variant* value) = 0;
  virtual HRESULT SetRodHeightResidual(const com::Variant& value) = 0;
  virtual HRESULT RodHeightResidual(com::Variant* value) = 0;
  // The slope distance residual projected on the horizontal.
  virtual HRESULT SetHorizontalDistanceResidual(const com::Variant& value) = 0;
  virtual HRESULT HorizontalDistanceResidual(com::Variant* value) = 0;
  // The offset across the line that the V angle residual amounts to at the target.
  virtual HRESULT SetVerticalOffsetResidual(const com::Variant& value) = 0;
  virtual HRESULT VerticalOffsetResidual(com::Variant* value) = 0;
};

struct IWTestPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{E8572D0A-CDE4-11D5-924A-00508B48AE82}");
  virtual HRESULT SetHzAngleWTest(const com::Variant& value) = 0;
  virtual HRESULT HzAngleWTest(com::Variant* value) = 0;
  virtual HRESULT SetVAngleWTest(const com::Variant& value) = 0;
  virtual HRESULT VAngleWTest(com::Variant* value) = 0;
  virtual HRESULT SetSlopeDistanceWTest(const com::Variant& value) = 0;
  virtual HRESULT SlopeDistanceWTest(com::Variant* value) = 0;
  virtual HRESULT SetRodHeightWTest(const com::Variant& value) = 0;
  virtual HRESULT RodHeightWTest(com::Variant* value) = 0;
};

struct IAdjustmentValueTTest : IUnknown {
  COM_INTERFACE_ID("{E8572D0C-CDE4-11D5-924A-00508B48AE82}");
  virtual HRESULT SetTTest(const com::Variant& value) = 0;
  virtual HRESULT TTest(com::Variant* value) = 0;
};

struct IRedundancyPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{E8572D0E-CDE4-11D5-924A-00508B48AE82}");
  virtual HRESULT SetHzAngleRedundancy(const com::Variant& value) = 0;
  virtual HRESULT HzAngleRedundancy(com::Variant* value) = 0;
  virtual HRESULT SetVAngleRedundancy(const com::Variant& value) = 0;
  virtual HRESULT VAngleRedundancy(com::Variant* value) = 0;
  virtual HRESULT SetSlopeDistanceRedundancy(const com::Variant& value) = 0;
  virtual HRESULT SlopeDistanceRedundancy(com::Variant* value) = 0;
  virtual HRESULT SetRodHeightRedundancy(const com::Variant& value) = 0;
  virtual HRESULT RodHeightRedundancy(com::Variant* value) = 0;
};

// The four values of the relative error ellipse, in the order the adjustment engine gives them.
struct IRelativeErrorEllipse : IUnknown {
  COM_INTERFACE_ID("{E8572D10-CDE4-11D5-924A-00508B48AE82}");
  virtual HRESULT SetEllipseValue1(const com::Variant& value) = 0;
  virtual HRESULT EllipseValue1(com::Variant* value) = 0;
  virtual HRESULT SetEllipseValue2(const com::Variant& value) = 0;
  virtual HRESULT EllipseValue2(com::Variant* value) = 0;
  virtual HRESULT SetEllipseValue3(const com::Variant& value) = 0;
  virtual HRESULT EllipseValue3(com::Variant* value) = 0;
  virtual HRESULT SetEllipseValue4(const com::Variant& value) = 0;
  virtual HRESULT EllipseValue4(com::Variant* value) = 0;
};

// Calcora's polar measurement result class ("ovraSurveyExt.PolarMeasResults.1").
inline constexpr CLSID CLSID_PolarMeasurementResults =
    com::GuidLiteral("{9B4C316C-CDE2-11D5-924A-00508B48AE82}");
