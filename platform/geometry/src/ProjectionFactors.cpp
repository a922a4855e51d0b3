/*
 * Reports PROJ's scale and meridian convergence at a position, or nullopt when the reference is
 * not a projected system or FactorsAt cannot compute them.
 */
#include "geometry/ProjectionFactors.h"

#include "CoordinateSystemAccess.h"
#include "Projector.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

std::optional<ProjectionFactors> ProjectionFactorsAt(ISpatialReference* reference, double x,
                                                     double y) {
  ProjectionFactors factors;
  if (!FactorsAt(CoordinateSystemOf(reference), x, y, factors.scale, factors.convergence))
    return std::nullopt;
  return factors;
}

}  // namespace geometry
