// Projector: re-expressing coordinates between coordinate systems through PROJ.
//
// A point goes from its system through the ellipsoid into the target system:
// one PROJ pipeline for the pair (the inverse of the source's projection, then
// the target's), a unit change for a geographic side. Both systems are taken
// to share one datum: no datum shift is applied. Accuracy is PROJ's (well
// below a millimetre for any projection within its area of use).
#pragma once

#include "CoordinateSystem.h"

namespace geometry {

// Re-expresses (x, y); false when the point lies beyond what either system
// can express (an inverse or forward projection that fails).
bool ProjectXY(const CoordinateSystem& from, const CoordinateSystem& to, double& x, double& y);

// PROJ's scale (see geometry/ProjectionFactors.h) and meridian convergence at (x, y) of a
// projected system; false for another system or a position that does not project back.
bool FactorsAt(const CoordinateSystem& cs, double x, double y, double& scale, double& convergence);

// The factor that converts Z values of `from` into those of `to`: Z changes
// only with the systems' Z units, and only when at least one system has
// one (a system without takes its linear unit, or the metre).
double ZFactor(const CoordinateSystem& from, const CoordinateSystem& to);

}  // namespace geometry
