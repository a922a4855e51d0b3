// The inputs and outputs of an observation correction for one line: the date of the observation
// and the coordinates of the setup and target points in, four corrections out (grid value =
// observed value + correction). The correction container answers it too, for all its corrections
// at once.
#pragma once

#include "com/Variant.h"

struct ISurveyCoordinate;

struct IObservationCorrection : IUnknown {
  COM_INTERFACE_ID("{F30CCFD1-E909-11D3-93A6-009027BE2299}");
  // VT_DATE, or VT_EMPTY when the observation has no date.
  virtual HRESULT SetDate(const com::Variant& date) = 0;
  virtual HRESULT Date(com::Variant* date) = 0;
  // The setup (instrument) point; E_INVALIDARG for null.
  virtual HRESULT SetFromCoordinate(ISurveyCoordinate* coordinate) = 0;
  virtual HRESULT FromCoordinate(ISurveyCoordinate** coordinate) = 0;
  // The target point; E_INVALIDARG for null.
  virtual HRESULT SetToCoordinate(ISurveyCoordinate* coordinate) = 0;
  virtual HRESULT ToCoordinate(ISurveyCoordinate** coordinate) = 0;
  // In the length unit of the coordinates; E_NOTIMPL from a correction that does not produce it.
  virtual HRESULT SlopeDistanceCorrection(double* correction) = 0;
  virtual HRESULT HorizontalDistanceCorrection(double* correction) = 0;
  // In radians; E_NOTIMPL from a correction that does not produce it.
  virtual HRESULT HzAngleCorrection(double* correction) = 0;
  virtual HRESULT VAngleCorrection(double* correction) = 0;
};
