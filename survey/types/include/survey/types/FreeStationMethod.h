// The free station: the position, height and orientation of an instrument standing on an unknown
// point, from tie shots (polar measurements of role 1 or 3) to at most ten points of known
// position, followed by the new points sighted from it. Angles in radians.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "survey/types/ComputationMethod.h"

struct ISurveyCoordinate;

namespace survey {

// What Compute answers when the station was computed but an observation was rejected; the
// results are readable and the thread's error information names the target.
inline constexpr HRESULT kOutlierDetected = static_cast<HRESULT>(0x80040401u);

}  // namespace survey

struct IFreeStationMethod : IComputationMethod {
  COM_INTERFACE_ID("{35249651-E911-11D3-93A6-009027BE2299}");
  COM_INTERFACE_BASE(IComputationMethod);
  // Whether Compute ends with the new points (true when new); does not touch the results.
  virtual HRESULT SetComputeNewPoints(VARIANT_BOOL compute) = 0;
  virtual HRESULT ComputeNewPoints(VARIANT_BOOL* compute) = 0;
  // E_POINTER for a null out, E_FAIL until computed.
  virtual HRESULT Orientation(com::Variant* orientation) = 0;
  virtual HRESULT OrientationStdDev(com::Variant* stdDev) = 0;
  // The other position that two tie points with one distance allow, with its orientation.
  // E_POINTER when any out is null; E_FAIL (the coordinate null) until computed or when no
  // computation had a second solution.
  virtual HRESULT SecondSolution(ISurveyCoordinate** coordinate, com::Variant* orientation,
                                 com::Variant* stdDev) = 0;
};

// Calcora's free station class ("ovraSurveyExt.FreeStationMethod.1").
inline constexpr CLSID CLSID_FreeStationMethod =
    com::GuidLiteral("{DAC74741-E87A-11D3-93A6-009027BE2299}");
