// Notation: a semi-major axis, e² first eccentricity squared, N the prime vertical radius of
// curvature a / sqrt(1 − e² sin²φ), p the distance from the rotation axis.
#include "Geocentric.h"

#include <cmath>

namespace adjustengine {

Geocentric::Geocentric(double semiMajorAxis, double inverseFlattening) : a_(semiMajorAxis) {
  double f = 1 / inverseFlattening;
  e2_ = f * (2 - f);
}

Eigen::Vector3d Geocentric::Forward(const GeodeticPosition& position) const {
  double sinPhi = std::sin(position.latitude), cosPhi = std::cos(position.latitude);
  double n = a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
  double p = (n + position.height) * cosPhi;
  return {p * std::cos(position.longitude), p * std::sin(position.longitude),
          (n * (1 - e2_) + position.height) * sinPhi};
}

GeodeticPosition Geocentric::Reverse(const Eigen::Vector3d& x) const {
  double p = std::hypot(x.x(), x.y());
  GeodeticPosition result;
  result.longitude = std::atan2(x.y(), x.x());
  double phi = std::atan2(x.z(), p * (1 - e2_));
  // Converges by about three orders of magnitude per step near the surface.
  for (int i = 0; i < 10; ++i) {
    double sinPhi = std::sin(phi);
    double n = a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
    double h = p * std::cos(phi) + x.z() * sinPhi - a_ * a_ / n;
    double next = std::atan2(x.z(), p * (1 - e2_ * n / (n + h)));
    bool done = std::abs(next - phi) < 1e-15;
    phi = next;
    if (done) break;
  }
  double sinPhi = std::sin(phi);
  double n = a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
  result.latitude = phi;
  // p cos φ + z sin φ − a²/N avoids dividing by cos φ or sin φ near the poles or the equator.
  result.height = p * std::cos(phi) + x.z() * sinPhi - a_ * a_ / n;
  return result;
}

double Geocentric::MeridianRadius(double latitude) const {
  double sinPhi = std::sin(latitude);
  double w2 = 1 - e2_ * sinPhi * sinPhi;
  return a_ * (1 - e2_) / (w2 * std::sqrt(w2));
}

double Geocentric::PrimeVerticalRadius(double latitude) const {
  double sinPhi = std::sin(latitude);
  return a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
}

Eigen::Matrix3d Geocentric::Horizon(const GeodeticPosition& position) {
  double sinPhi = std::sin(position.latitude), cosPhi = std::cos(position.latitude);
  double sinLambda = std::sin(position.longitude), cosLambda = std::cos(position.longitude);
  Eigen::Matrix3d r;
  r << -sinLambda, cosLambda, 0,                         //
      -sinPhi * cosLambda, -sinPhi * sinLambda, cosPhi,  //
      cosPhi * cosLambda, cosPhi * sinLambda, sinPhi;
  return r;
}

}  // namespace adjustengine
