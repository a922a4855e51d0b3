// The traverse: a chain of stations, each measuring the next traverse point, from a known start
// point to (but for an open traverse) a known end point. It writes the traverse points'
// coordinates, reports the misclosure and distributes it by the chosen rule. Angles in radians.
#pragma once

#include <cstdint>

#include "survey/types/ComputationMethod.h"
#include "survey/types/TacheometryMethod.h"

namespace survey {

// TraverseType: what Compute does with the misclosure.
inline constexpr int32_t kTraverseClosed = 1;
inline constexpr int32_t kTraverseOpen = 2;
inline constexpr int32_t kTraverseCrandall = 3;
inline constexpr int32_t kTraverseCompass = 4;
inline constexpr int32_t kTraverseTransit = 5;
// Accepted by the range check, but no rule distributes it: Compute fails.
inline constexpr int32_t kTraverseNoRule = 6;

// Measurement role of a traverse leg (from a station to the next traverse point); the traverse
// also orients its stations by the tacheometry's known-point sights of role 1.
inline constexpr int32_t kRoleTraverseLeg = kRoleKnownPointToo;
// Coordinate roles: the first station's, and an end point without known coordinates.
inline constexpr int32_t kRoleTraverseStart = 1;
inline constexpr int32_t kRoleTraverseFreeEnd = 2;

}  // namespace survey

struct ITraverseMethod : IComputationMethod {
  COM_INTERFACE_ID("{35249652-E911-11D3-93A6-009027BE2299}");
  COM_INTERFACE_BASE(IComputationMethod);
  // Stored unchecked; Compute fails for a type outside 1 to 6.
  virtual HRESULT SetTraverseType(int32_t type) = 0;
  // E_INVALIDARG for a null out.
  virtual HRESULT TraverseType(int32_t* type) = 0;
  // Whether the final tacheometries place the side shots; takes effect at the next Compute.
  virtual HRESULT SetComputeNewPoints(VARIANT_BOOL compute) = 0;
  virtual HRESULT ComputeNewPoints(VARIANT_BOOL* compute) = 0;
  // The results: E_POINTER for a null out, E_FAIL until a computation succeeded. Lengths are
  // multiplied by the unit factor of the end point's position unit.
  virtual HRESULT SumAbsDeltaEasting(double* value) = 0;
  virtual HRESULT SumAbsDeltaNorthing(double* value) = 0;
  virtual HRESULT TraverseLength(double* value) = 0;
  virtual HRESULT MisclosureEasting(double* value) = 0;
  virtual HRESULT MisclosureNorthing(double* value) = 0;
  virtual HRESULT MisclosureHeight(double* value) = 0;
  virtual HRESULT LinearMisclosure(double* value) = 0;
  virtual HRESULT AngularMisclosure(double* value) = 0;
  virtual HRESULT LongitudinalMisclosure(double* value) = 0;
  virtual HRESULT TransverseMisclosure(double* value) = 0;
  virtual HRESULT RelativePrecision(double* value) = 0;
  virtual HRESULT AdjustedArea(double* value) = 0;
  // The tacheometry methods of the last computation's final run, one per setup with
  // measurements, reset to the start. E_POINTER for a null out; E_FAIL and null until computed.
  virtual HRESULT TacheometryMethods(IEnumTacheometryMethod** methods) = 0;
};

// Calcora's traverse class ("ovraSurveyExt.TraverseMethod.1").
inline constexpr CLSID CLSID_TraverseMethod =
    com::GuidLiteral("{DAC74743-E87A-11D3-93A6-009027BE2299}");
