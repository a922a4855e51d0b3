// A point coordinate that the least-squares adjustment rejected as an outlier, read-only: the
// coordinate, the two values of the rejection record as the adjustment engine reports it, and one
// value per coordinate component (Easting, Northing, Height as the engine numbers them), set only
// for the components the rejection concerns and VT_EMPTY for the others.
//
// Made only by the adjustment (no class identifier); clients get it from its statistics.
#pragma once

#include "com/Variant.h"

struct ISurveyCoordinate;

struct IRejectedCoordinate : IUnknown {
  COM_INTERFACE_ID("{CF5C3B4A-3B1A-11D6-9271-00508B48AE82}");
  // E_FAIL and null when no coordinate is held.
  virtual HRESULT Coordinate(ISurveyCoordinate** coordinate) = 0;
  virtual HRESULT RejectionValue1(com::Variant* value) = 0;
  virtual HRESULT RejectionValue2(com::Variant* value) = 0;
  virtual HRESULT ComponentValue1(com::Variant* value) = 0;
  virtual HRESULT ComponentValue2(com::Variant* value) = 0;
  virtual HRESULT ComponentValue3(com::Variant* value) = 0;
};
