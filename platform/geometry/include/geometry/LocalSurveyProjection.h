// The local survey projection: an azimuthal equidistant projection on the meter, for survey
// data that lie in a geographic coordinate system. Centred on the data, it keeps distances and
// azimuths from its centre true, so plane survey computations hold near it. The survey library
// offers it for geographic data, and the survey host as the grid of a book without a coordinate
// system.
#pragma once

#include "com/Types.h"

struct IGeographicCoordinateSystem;
struct IProjectedCoordinateSystem;

namespace geometry {

// A new projected system over `geographic` with the environment's azimuthal equidistant
// projection and the meter, named "Adapted World_AzimuthalEquidistant". Its centre is the
// projection's default until SetLocalProjectionCentre moves it. The failure of making or
// defining it is returned, and nothing handed out.
HRESULT LocalSurveyProjection(IGeographicCoordinateSystem* geographic,
                              IProjectedCoordinateSystem** projected);

// Centres `projected` on (centralMeridian, centralParallel), in the angular unit of its
// geographic system. S_OK; E_INVALIDARG without a system.
HRESULT SetLocalProjectionCentre(IProjectedCoordinateSystem* projected, double centralMeridian,
                                 double centralParallel);

}  // namespace geometry
