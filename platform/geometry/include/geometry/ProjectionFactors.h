// The scale and the grid convergence of a projected system at a position, as PROJ's factors of
// its projection give them.
#pragma once

#include <optional>

struct ISpatialReference;

namespace geometry {

struct ProjectionFactors {
  // Grid over ellipsoidal length at the point: a conformal projection's, the same in every
  // direction; for another, the mean of its scales along the meridian and the parallel.
  double scale = 1.0;
  double convergence = 0.0;  // radians, grid north to true north, as PROJ gives it
};

// At (x, y), in the reference's units; none for a system that is not projected, or a position
// its projection does not take back to the ellipsoid.
std::optional<ProjectionFactors> ProjectionFactorsAt(ISpatialReference* reference, double x,
                                                     double y);

}  // namespace geometry
