// Projected systems looked up in PROJ's database by their EPSG code.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "CoordinateSystem.h"

namespace geometry {

// The system the code names, with its ellipsoid, unit and projection parameters read from the
// database; or why it cannot serve: PROJ does not know the code, it names a system that is not
// projected, or its projection is none this library projects (transverse Mercator, Mercator on
// the equator, azimuthal equidistant).
std::variant<CoordinateSystem, std::string> ProjectedFromDatabase(int32_t code);

}  // namespace geometry
