// The area of the earth a coordinate system of PROJ's database is meant for, and whether a
// position in the system lies inside it: a projection far outside its area scales and turns
// what is measured there beyond use.
#pragma once

#include <optional>
#include <string>

struct ISpatialReference;

namespace geometry {

struct AreaOfUse {
  std::string system;                               // "EPSG:2154 (RGF93 v1 / Lambert-93)"
  double west = 0, south = 0, east = 0, north = 0;  // degrees; east below west across 180°
};

// The area PROJ's database gives the reference's code; none for a system without a code PROJ
// knows (a local grid, a system defined here).
std::optional<AreaOfUse> AreaOfUseOf(ISpatialReference* reference);

// Whether (x, y), in the reference's units, lies inside `area` once taken to longitude and
// latitude on the reference's ellipsoid; false where it cannot be taken there.
bool InAreaOfUse(ISpatialReference* reference, const AreaOfUse& area, double x, double y);

}  // namespace geometry
