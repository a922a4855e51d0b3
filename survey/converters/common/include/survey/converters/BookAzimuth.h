// The azimuth between two points by the coordinates a book gave them so far: a setup that reads
// azimuths and whose backsight gives none takes the backsight's direction from it, as the
// backsight's position orients the setup.
#pragma once

#include <cstdint>
#include <optional>

struct IDataObjectSet;

namespace survey::converters {

// The grid azimuth (radians, clockwise from north) from the coordinate `from` to the coordinate
// `to` of a book's coordinate set, by their ids; none where either is missing or has no
// position, or where they coincide.
std::optional<double> BookAzimuth(IDataObjectSet* coordinates, int32_t from, int32_t to);

}  // namespace survey::converters
