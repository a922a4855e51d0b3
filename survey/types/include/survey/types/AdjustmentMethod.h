// The least-squares adjustment of a whole survey network: the dimension to adjust in and the two
// test values the adjustment engine tests its results with; the engine's global statistics and
// the coordinates and polar measurements it rejected, readable after a successful Compute.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "survey/types/ComputationMethod.h"

struct IRejectedCoordinate;

struct IAdjustmentMethod : IComputationMethod {
  COM_INTERFACE_ID("{661FFAF2-E911-11D3-93A6-009027BE2299}");
  COM_INTERFACE_BASE(IComputationMethod);
  // 1 height, 2 position, 3 both; E_INVALIDARG for 0, any other value is kept (and a later
  // Compute fails).
  virtual HRESULT SetDimension(int32_t dimension) = 0;
  virtual HRESULT Dimension(int32_t* dimension) = 0;
  // In percent; kept as VT_R8. E_FAIL for a value that is empty, null or no number.
  virtual HRESULT SetFirstTestValue(const com::Variant& value) = 0;
  virtual HRESULT FirstTestValue(com::Variant* value) = 0;
  virtual HRESULT SetSecondTestValue(const com::Variant& value) = 0;
  virtual HRESULT SecondTestValue(com::Variant* value) = 0;
};

// What the adjustment engine reported for the last successful Compute; every operation answers
// E_FAIL while the method holds no results of its current input.
struct IAdjustmentStatistics : IUnknown {
  COM_INTERFACE_ID("{3CE7B952-C13E-11D5-9247-00508B48AE82}");
  virtual HRESULT Statistic1(com::Variant* value) = 0;
  // Index 1 to 4; E_FAIL for any other.
  virtual HRESULT Statistic2(int32_t index, com::Variant* value) = 0;
  // Index 0 or 1.
  virtual HRESULT Statistic3(int32_t index, com::Variant* value) = 0;
  // Index 0 to 2.
  virtual HRESULT Statistic4(int32_t index, com::Variant* value) = 0;
  virtual HRESULT Statistic5(com::Variant* value) = 0;
  virtual HRESULT Statistic6(com::Variant* value) = 0;
  virtual HRESULT Statistic7(com::Variant* value) = 0;
  virtual HRESULT Statistic8(com::Variant* value) = 0;
  virtual HRESULT RejectedCoordinateCount(int32_t* count) = 0;
  // E_INVALIDARG outside 0 to count - 1.
  virtual HRESULT RejectedCoordinate(int32_t index, IRejectedCoordinate** coordinate) = 0;
  virtual HRESULT RejectedMeasurementCount(int32_t* count) = 0;
  // The rejected polar measurement object as IUnknown; E_INVALIDARG outside 0 to count - 1.
  virtual HRESULT RejectedMeasurement(int32_t index, IUnknown** measurement) = 0;
};

// Calcora's adjustment method class ("ovraSurveyExt.AdjustmentMethod.1").
inline constexpr CLSID CLSID_AdjustmentMethod =
    com::GuidLiteral("{DAC74747-E87A-11D3-93A6-009027BE2299}");
