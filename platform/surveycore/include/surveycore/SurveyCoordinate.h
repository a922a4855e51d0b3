// The coordinate of one survey point: Easting, Northing and Height in a spatial reference, the
// date of the coordinate and its accuracy (IStdDevSurveyCoordinate).
//
// Values are VARIANTs stored exactly as put; an undefined value is VT_EMPTY, VT_NULL or one that
// does not change to VT_R8. A new coordinate holds VT_EMPTY everywhere.
#pragma once

#include <cstdint>

#include "surveycore/StdDevSurveyCoordinate.h"

struct ISpatialReference;

struct ISurveyCoordinate : IStdDevSurveyCoordinate {
  COM_INTERFACE_ID("{9417FE91-C3C9-11D3-BBAF-204C4F4F5020}");
  COM_INTERFACE_BASE(IStdDevSurveyCoordinate);
  // A positive object ID identifies the point; 0 or less is no identifier.
  virtual HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) = 0;
  // E_FAIL and null when the coordinate has none.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT SetDate(const com::Variant& value) = 0;
  virtual HRESULT Date(com::Variant* value) = 0;
  virtual HRESULT SetEasting(const com::Variant& value) = 0;
  virtual HRESULT Easting(com::Variant* value) = 0;
  virtual HRESULT SetNorthing(const com::Variant& value) = 0;
  virtual HRESULT Northing(com::Variant* value) = 0;
  virtual HRESULT SetHeight(const com::Variant& value) = 0;
  virtual HRESULT Height(com::Variant* value) = 0;
  // Copies the spatial reference, Northing, Easting, Height, Date and the accuracy part, in that
  // order; a failing get or put of Northing, Easting or Height ends the copy with its result.
  virtual HRESULT CopyFrom(ISurveyCoordinate* other) = 0;
};

// The survey coordinate class ("ovraSurveyExt.SurveyCoord.1").
inline constexpr CLSID CLSID_SurveyCoordinate =
    com::GuidLiteral("{544059AD-5FC3-11D5-922E-00508B48AE82}");
