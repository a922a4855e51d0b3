// Projected systems looked up in PROJ's database by their EPSG code.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "CoordinateSystem.h"

namespace geometry {

// The system the code names, with its ellipsoid, unit and projection parameters read from the
// database (any projection PROJ knows: the few by code here, the others as PROJ writes them);
// or why it cannot serve: PROJ does not know the code, or it names a system that is not
// projected.
std::variant<CoordinateSystem, std::string> ProjectedFromDatabase(int32_t code);

}  // namespace geometry
