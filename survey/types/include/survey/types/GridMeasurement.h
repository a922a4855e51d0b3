// An observation from a setup to a target given as coordinate differences: easting, northing and
// height difference, the rod height and the date. Values are VARIANTs stored exactly as put, in
// the units of IGridMeasurementUnitDef; a new measurement holds VT_EMPTY everywhere.
#pragma once

#include "com/Variant.h"

struct IGridMeasurement : IUnknown {
  COM_INTERFACE_ID("{CD5B2AA1-E838-11D3-93A6-009027BE2299}");
  virtual HRESULT SetDeltaEasting(const com::Variant& value) = 0;
  virtual HRESULT DeltaEasting(com::Variant* value) = 0;
  virtual HRESULT SetDeltaNorthing(const com::Variant& value) = 0;
  virtual HRESULT DeltaNorthing(com::Variant* value) = 0;
  virtual HRESULT SetDeltaHeight(const com::Variant& value) = 0;
  virtual HRESULT DeltaHeight(com::Variant* value) = 0;
  virtual HRESULT SetRodHeight(const com::Variant& value) = 0;
  virtual HRESULT RodHeight(com::Variant* value) = 0;
  virtual HRESULT SetDate(const com::Variant& value) = 0;
  virtual HRESULT Date(com::Variant* value) = 0;
  // Copies DeltaNorthing, DeltaEasting, DeltaHeight and RodHeight in that order (not the Date);
  // the first failing get or put ends the copy with its result. E_INVALIDARG for a null source.
  virtual HRESULT CopyFrom(IGridMeasurement* other) = 0;
};

// Calcora's grid measurement class ("ovraSurveyExt.GridMeas.1").
inline constexpr CLSID CLSID_GridMeasurement =
    com::GuidLiteral("{544059AB-5FC3-11D5-922E-00508B48AE82}");
