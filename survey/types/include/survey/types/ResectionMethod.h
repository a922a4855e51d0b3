// The resection: the position of an instrument station from the horizontal directions to exactly
// three points of known position (Cassini), and its height where vertical angles allow; then the
// station's orientation and, when asked, the new points sighted from it. Angles in radians.
#pragma once

#include "com/Variant.h"
#include "survey/types/ComputationMethod.h"

struct IResectionMethod : IComputationMethod {
  COM_INTERFACE_ID("{661FFAF1-E911-11D3-93A6-009027BE2299}");
  COM_INTERFACE_BASE(IComputationMethod);
  // Whether Compute ends with the new points (true when new); does not touch the results.
  virtual HRESULT SetComputeNewPoints(VARIANT_BOOL compute) = 0;
  virtual HRESULT ComputeNewPoints(VARIANT_BOOL* compute) = 0;
  // E_POINTER for a null out, E_FAIL until computed.
  virtual HRESULT Orientation(com::Variant* orientation) = 0;
  virtual HRESULT OrientationStdDev(com::Variant* stdDev) = 0;
};

// Calcora's resection class ("ovraSurveyExt.ResectionMethod.1").
inline constexpr CLSID CLSID_ResectionMethod =
    com::GuidLiteral("{DAC74745-E87A-11D3-93A6-009027BE2299}");
