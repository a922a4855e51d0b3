// The tacheometry: from one station it computes the orientation of the horizontal circle from
// sights to known points and the coordinates of new points sighted. Angles in radians.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "survey/types/ComputationMethod.h"

namespace survey {

// Mode: what Compute does.
inline constexpr int32_t kTacheometryOrientation = 1;
inline constexpr int32_t kTacheometryNewPoints = 2;
inline constexpr int32_t kTacheometryOrientationAndNewPoints = 3;

// Measurement roles of the tacheometry's entries.
inline constexpr int32_t kRoleKnownPoint = 1;
inline constexpr int32_t kRoleNewPoint = 2;
inline constexpr int32_t kRoleKnownPointToo = 3;

}  // namespace survey

struct ITacheometryMethod : IComputationMethod {
  COM_INTERFACE_ID("{DA7F0E82-5F31-11D5-922D-00508B48AE82}");
  COM_INTERFACE_BASE(IComputationMethod);
  virtual HRESULT SetMode(int32_t mode) = 0;
  // E_INVALIDARG for a null out.
  virtual HRESULT Mode(int32_t* mode) = 0;
  // Stored as given when it converts to a double; empties the standard deviation and makes both
  // readable.
  virtual HRESULT SetOrientation(const com::Variant& orientation) = 0;
  // E_INVALIDARG for a null out, E_FAIL until computed or put.
  virtual HRESULT Orientation(com::Variant* orientation) = 0;
  virtual HRESULT OrientationStdDev(com::Variant* stdDev) = 0;
};

// An ordered list of tacheometry methods with a walking position.
struct IEnumTacheometryMethod : IUnknown {
  COM_INTERFACE_ID("{F63BA7D3-B528-11D5-9976-00105A904F94}");
  // S_FALSE and null at the end.
  virtual HRESULT Next(ITacheometryMethod** method) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Add(ITacheometryMethod* method) = 0;
  // Leaves the position where it is.
  virtual HRESULT RemoveAll() = 0;
};

// Calcora's tacheometry class ("ovraSurveyExt.TacheometryMethod.1").
inline constexpr CLSID CLSID_TacheometryMethod =
    com::GuidLiteral("{DA7F0E80-5F31-11D5-922D-00508B48AE82}");
