// Distances and positions on the earth: a sphere of the library's mean radius for quick
// distances, and the ellipsoid of a spatial reference for the direct problem.
#pragma once

#include "com/Types.h"

struct ISpatialReference;

namespace survey {

// The mean earth radius in meters, used for every spherical distance in the survey library.
inline constexpr double kEarthRadius = 6371007.0;
inline constexpr double kDegreesToRadians = 0.017453292519943295;

// The great-circle distance in meters on the sphere of kEarthRadius between (x1 longitude, y1
// latitude) and (x2, y2), given in radians, or in degrees with `inDegrees`. 0 for coincident
// points.
double GreatCircleDistance(double x1, double y1, double x2, double y2, bool inDegrees);

// The semi-major axis (meters) and flattening of the spheroid of a geographic system, or of a
// projected system's geographic system; either output may be null, not both. E_INVALIDARG
// without a reference, E_FAIL for a system of neither kind.
HRESULT GetSpheroidParameters(ISpatialReference* reference, double* semiMajorAxis,
                              double* flattening);

// The direct problem on the ellipsoid (semi-major axis `a` in meters, flattening `f`) through a
// conformal sphere: the point at distance `s` (meters) and azimuth `alpha` from (`lambda1`,
// `phi1`), all angles in radians. Good to about a micrometre at 10 km; meant for survey
// distances, not for lines of hundreds of kilometres. E_POINTER without an output.
HRESULT ComputeGeodeticDestination(double a, double f, double lambda1, double phi1, double s,
                                   double alpha, double* lambda2, double* phi2);

// Turns a distance in meters into the units of `reference`: a projected system's linear unit,
// or a geographic system's angular unit (as an arc of the sphere of kEarthRadius). S_FALSE, the
// distance unchanged, for a system of neither kind; E_INVALIDARG without a reference,
// E_POINTER without a distance.
HRESULT MetersToSpatialReferenceUnits(ISpatialReference* reference, double* distance);

}  // namespace survey
