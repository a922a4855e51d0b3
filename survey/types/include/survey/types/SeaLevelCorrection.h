// The parameters of the sea-level correction: the line is reduced to a reference sphere of radius
// EarthRadius from the mean height of the line above it. Both in meters.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

struct ISeaLevelCorrection : IUnknown {
  COM_INTERFACE_ID("{E7C97681-E90A-11D3-93A6-009027BE2299}");
  virtual HRESULT EarthRadius(double* radius) = 0;
  // Taken unchecked; a put discards the corrections computed for the current line.
  virtual HRESULT SetEarthRadius(double radius) = 0;
  virtual HRESULT MeanHeight(double* height) = 0;
  virtual HRESULT SetMeanHeight(double height) = 0;
};

// Calcora's sea-level correction class ("ovraSurveyExt.SeaLevelCorrection.1").
inline constexpr CLSID CLSID_SeaLevelCorrection =
    com::GuidLiteral("{1BFA0A74-E927-11D3-93A6-009027BE2299}");
