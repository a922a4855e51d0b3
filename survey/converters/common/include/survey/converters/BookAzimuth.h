// The azimuth from a setup's station to its backsight by the coordinates a book gave them so far:
// a setup that reads azimuths and whose backsight gives none takes the backsight's direction from
// it, as the backsight's position orients the setup.
#pragma once

#include <cstdint>
#include <optional>

struct IDataObjectSet;

namespace survey::converters {

// The grid azimuth (clockwise from north) from the coordinate `station` to the coordinate
// `backsight` of a book's coordinate set, by their ids, in the book's angle unit of
// `radiansPerUnit` and within one turn; none where either is missing or has no position, where
// they coincide, or where the unit is none.
std::optional<double> BacksightAzimuth(IDataObjectSet* coordinates, int32_t station,
                                       int32_t backsight, double radiansPerUnit);

}  // namespace survey::converters
