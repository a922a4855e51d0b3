// The mean of several survey coordinates of one point, with the cofactors of the mean, and the
// count of coordinates that can be placed in a target's spatial reference.
#pragma once

#include <cstdint>

#include "com/Types.h"

struct IEnumSurveyCoordinate;
struct ISpatialReference;
struct ISurveyCoordinate;

namespace survey {

// Averages the coordinates into `target` (whose spatial reference is set): Easting, Northing,
// Height, M0 and the six cofactors, each written empty where it cannot be had. An axis (or pair)
// on which any coordinate has cofactors is weighted by inverse variances for all; otherwise the
// mean is plain and the coordinates' sample variance (covariance) stands in. A single coordinate
// is copied with its M0 as read. Coordinates in other systems are projected first; with
// `localProjection` (a projected system, for data in a geographic one) the averaging is done in
// that plane, centred on the first coordinate that takes part, and the means are brought back.
// A coordinate without spatial reference, or that cannot be projected, takes no part. Fails only
// when the target's spatial reference cannot be read or a point cannot be made.
HRESULT ComputeMeanCoordinate(IEnumSurveyCoordinate* coordinates,
                              ISpatialReference* localProjection, ISurveyCoordinate* target);

// The coordinates with an Easting and a Northing (empty counts as 0.0, null not) that project
// into `target`'s spatial reference. The first failure is returned with `count` unwritten;
// E_FAIL for one that the target's system cannot hold.
HRESULT CountProjectableCoordinates(IEnumSurveyCoordinate* coordinates, ISurveyCoordinate* target,
                                    int32_t* count);

}  // namespace survey
