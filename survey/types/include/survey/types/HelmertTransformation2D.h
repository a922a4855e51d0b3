// A plane similarity transformation (shift, rotation, one scale) estimated by least squares from
// three or more identical points. Pairs are (x, y); from survey coordinates x is the Easting.
#pragma once

#include <cstdint>

#include "geometry/GeometryInterfaces.h"

struct ISurveyCoordinate;

// Begins with ITransformation's eight operations, of which only TransformPointsFF does work; it
// does not name ITransformation as its base, since the object does not answer for it.
struct IHelmertTransformation2D : ITransformation {
  COM_INTERFACE_ID("{262E8837-D642-11D4-9F9D-00104B4C8512}");
  // Target centroid minus source centroid.
  virtual HRESULT ShiftX(double* value) = 0;
  virtual HRESULT ShiftY(double* value) = 0;
  virtual HRESULT Scale(double* value) = 0;
  // Counter-clockwise, radians.
  virtual HRESULT Rotation(double* radians) = 0;
  // The positions where both points are present take part.
  virtual HRESULT EstimateFromPoints(int32_t count, IPoint* const* source,
                                     IPoint* const* target) = 0;
  // `source` and `target` hold `count` (x, y) pairs; fewer than three pairs answer S_FALSE and
  // keep the parameters.
  virtual HRESULT EstimateHelmert2D(int32_t count, const double* source, const double* target) = 0;
  // The positions where both coordinates are present with a defined Easting and Northing take
  // part.
  virtual HRESULT EstimateFromSurveyCoordinates(int32_t count, ISurveyCoordinate* const* source,
                                                ISurveyCoordinate* const* target) = 0;
};

// Calcora's Helmert transformation class ("ovraSurveyExt.HelmertTransform2D.1").
inline constexpr CLSID CLSID_HelmertTransformation2D =
    com::GuidLiteral("{262E8838-D642-11D4-9F9D-00104B4C8512}");
