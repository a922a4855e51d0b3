// The units of a survey coordinate: one for Easting and Northing, one for the Height.
#pragma once

#include "com/Unknown.h"

struct IScalarReference;
struct ISpatialReference;

struct ISurveyCoordinateUnitDef : IUnknown {
  COM_INTERFACE_ID("{438F4131-6418-11D5-BB39-0AB7CB000000}");
  // Without a unit of its own the coordinate makes the meter on first request and keeps it.
  virtual HRESULT PositionUnit(IScalarReference** unit) = 0;
  virtual HRESULT HeightUnit(IScalarReference** unit) = 0;
};

struct ISurveyCoordinateUnitDefEdit : IUnknown {
  COM_INTERFACE_ID("{316D0C18-3630-4992-B8C1-C7786D2E138D}");
  // Stored as given; null empties the slot, so that the next get makes the meter again.
  virtual HRESULT SetPositionUnit(IScalarReference* unit) = 0;
  virtual HRESULT SetHeightUnit(IScalarReference* unit) = 0;
  // E_POINTER for null: a put never removes the spatial reference.
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
};
