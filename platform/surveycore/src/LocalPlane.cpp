// Notation: a semi-major axis, e2 the first eccentricity squared, N the prime vertical radius
// of curvature; (east, north, up) are the components in the local frame of the origin.
#include "LocalPlane.h"

#include <cmath>

#include "com/ComError.h"

namespace surveycore {

LocalPlane::LocalPlane(double semiMajorAxis, double inverseFlattening, Geographic origin)
    : a_(semiMajorAxis) {
  if (!std::isfinite(semiMajorAxis) || semiMajorAxis <= 0 || !std::isfinite(inverseFlattening) ||
      inverseFlattening < 0 || (inverseFlattening > 0 && inverseFlattening < 1))
    throw com::ComError(E_INVALIDARG, "The ellipsoid is not valid", "ProvisionalEngine");
  double f = inverseFlattening == 0 ? 0 : 1 / inverseFlattening;
  e2_ = f * (2 - f);
  originCartesian_ = ToCartesian(origin, 0);
  sinLat_ = std::sin(origin.latitude), cosLat_ = std::cos(origin.latitude);
  sinLon_ = std::sin(origin.longitude), cosLon_ = std::cos(origin.longitude);
}

LocalPlane::Cartesian LocalPlane::ToCartesian(Geographic point, double height) const {
  double sinLat = std::sin(point.latitude), cosLat = std::cos(point.latitude);
  double n = a_ / std::sqrt(1 - e2_ * sinLat * sinLat);
  return {(n + height) * cosLat * std::cos(point.longitude),
          (n + height) * cosLat * std::sin(point.longitude), (n * (1 - e2_) + height) * sinLat};
}

Geographic LocalPlane::ToGeographic(Cartesian c, double* height) const {
  double p = std::hypot(c.x, c.y);
  double latitude = std::atan2(c.z, p * (1 - e2_));
  double h = 0;
  // Fixed-point iteration; converges to far below a nanometre within a few steps near the surface.
  // Once a step gives back its own latitude, every further step would too.
  for (int i = 0; i < 10; ++i) {
    double sinLat = std::sin(latitude);
    double n = a_ / std::sqrt(1 - e2_ * sinLat * sinLat);
    h = p / std::cos(latitude) - n;
    const double next = std::atan2(c.z, p * (1 - e2_ * n / (n + h)));
    if (next == latitude) break;
    latitude = next;
  }
  *height = h;
  return {latitude, std::atan2(c.y, c.x)};
}

LocalPlane::Cartesian LocalPlane::FromPlane(double east, double north, double up) const {
  return {originCartesian_.x - sinLon_ * east - sinLat_ * cosLon_ * north + cosLat_ * cosLon_ * up,
          originCartesian_.y + cosLon_ * east - sinLat_ * sinLon_ * north + cosLat_ * sinLon_ * up,
          originCartesian_.z + cosLat_ * north + sinLat_ * up};
}

PlanePosition LocalPlane::Forward(Geographic point) const {
  Cartesian c = ToCartesian(point, 0);
  double dx = c.x - originCartesian_.x, dy = c.y - originCartesian_.y,
         dz = c.z - originCartesian_.z;
  return {-sinLon_ * dx + cosLon_ * dy,
          -sinLat_ * cosLon_ * dx - sinLat_ * sinLon_ * dy + cosLat_ * dz};
}

Geographic LocalPlane::Inverse(PlanePosition position) const {
  // The surface lies below the plane by about d^2 / 2R: find the height above the plane at
  // which the perpendicular through the position meets the ellipsoid.
  // Once the height no longer moves, every further step would give the same point.
  double up = 0;
  Geographic found{};
  for (int i = 0; i < 10; ++i) {
    double height = 0;
    found = ToGeographic(FromPlane(position.x, position.y, up), &height);
    const double next = up - height;
    if (next == up) break;
    up = next;
  }
  return found;
}

}  // namespace surveycore
