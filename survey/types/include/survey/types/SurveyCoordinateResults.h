// What a computation leaves on a survey coordinate: the residuals (or corrections applied) of its
// Easting, Northing and Height, in the coordinate's own units. Values are VARIANTs stored exactly
// as put and VT_EMPTY until then.
#pragma once

#include "com/Variant.h"

// Marks an object as the result object of a survey coordinate.
struct ISurveyCoordinateResults : IUnknown {
  COM_INTERFACE_ID("{F5C4D6E0-CE00-11D5-924A-00508B48AE82}");
};

struct IResidualSurveyCoordinate : IUnknown {
  COM_INTERFACE_ID("{B8356A74-5990-11D5-922C-00508B48AE82}");
  virtual HRESULT SetEastingResidual(const com::Variant& value) = 0;
  virtual HRESULT EastingResidual(com::Variant* value) = 0;
  virtual HRESULT SetNorthingResidual(const com::Variant& value) = 0;
  virtual HRESULT NorthingResidual(com::Variant* value) = 0;
  virtual HRESULT SetHeightResidual(const com::Variant& value) = 0;
  virtual HRESULT HeightResidual(com::Variant* value) = 0;
};

// Calcora's coordinate result class ("ovraSurveyExt.SurveyCoordResults.1").
inline constexpr CLSID CLSID_SurveyCoordinateResults =
    com::GuidLiteral("{F5C4D6E1-CE00-11D5-924A-00508B48AE82}");
