// A plane transformation fixed by one identical point (a shift) or two (shift, rotation and scale
// that map the first point exactly and the first-to-second segment's direction and length).
// Pairs are (x, y); from survey coordinates x is the Easting.
#pragma once

#include <cstdint>

#include "geometry/GeometryInterfaces.h"

struct ISurveyCoordinate;

// Begins with ITransformation's eight operations, of which only TransformPointsFF does work; it
// does not name ITransformation as its base, since the object does not answer for it.
struct ISimpleTransformation2D : ITransformation {
  COM_INTERFACE_ID("{B263A3F6-8838-11D5-9928-00105A904F94}");
  // The shift of the first identical point.
  virtual HRESULT ShiftX(double* value) = 0;
  virtual HRESULT ShiftY(double* value) = 0;
  virtual HRESULT Scale(double* value) = 0;
  // Clockwise, radians: the difference of the segments' grid azimuths, not normalised.
  virtual HRESULT Rotation(double* radians) = 0;
  // The positions where both points are present take part.
  virtual HRESULT EstimateFromPoints(int32_t count, IPoint* const* source,
                                     IPoint* const* target) = 0;
  // `source` and `target` hold one or two (x, y) pairs.
  virtual HRESULT EstimateSimple2D(int32_t count, const double* source, const double* target) = 0;
  // The positions where both coordinates are present with a defined Easting and Northing take
  // part.
  virtual HRESULT EstimateFromSurveyCoordinates(int32_t count, ISurveyCoordinate* const* source,
                                                ISurveyCoordinate* const* target) = 0;
};

// Calcora's simple transformation class ("ovraSurveyExt.SimpTransform2D.1").
inline constexpr CLSID CLSID_SimpleTransformation2D =
    com::GuidLiteral("{B263A3F3-8838-11D5-9928-00105A904F94}");
