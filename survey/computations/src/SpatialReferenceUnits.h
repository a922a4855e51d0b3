// The units of spatial references as the computations need them: the metres a coordinate's
// length unit holds and a geographic system redefined with another angular unit.
#pragma once

#include "com/Types.h"

struct IGeographicCoordinateSystem;
struct ISurveyCoordinate;

namespace survey {

// Meters per length unit of the coordinate's projected system; 1.0 for any other or none, where
// the computations' base units are the coordinates' own.
double MetersPerUnit(ISurveyCoordinate* coordinate);

// Redefines the system's angular unit with `radiansPerUnit`, nothing else changed; E_FAIL for a
// system or unit that cannot be redefined.
HRESULT RedefineGeographicUnit(IGeographicCoordinateSystem* geographic, double radiansPerUnit);

}  // namespace survey
