// Geocentric: conversions between geodetic latitude, longitude and ellipsoidal height and
// earth-centred, earth-fixed Cartesian coordinates on one ellipsoid, and the local horizon
// (east, north, up) of a point.
//
// Latitude and longitude in radians, heights and coordinates in metres. Forward is exact;
// Reverse iterates on the latitude (Bowring's form of the height keeps it stable at every
// latitude) and reproduces Forward's input to about 1e-11 m near the earth's surface.
// Reference: B. Hofmann-Wellenhof, H. Lichtenegger, E. Wasle, GNSS (2008), section 10.2.
#pragma once

#include <Eigen/Core>

namespace adjustengine {

struct GeodeticPosition {
  double latitude = 0;   // radians
  double longitude = 0;  // radians
  double height = 0;     // metres above the ellipsoid
};

class Geocentric {
 public:
  // semiMajorAxis in metres, inverseFlattening 1/f; both finite and positive (the caller checks).
  Geocentric(double semiMajorAxis, double inverseFlattening);

  Eigen::Vector3d Forward(const GeodeticPosition& position) const;
  GeodeticPosition Reverse(const Eigen::Vector3d& geocentric) const;
  // Rows: the unit vectors east, north and up of the local horizon at latitude and longitude,
  // so that Horizon(p) * v gives v's east, north and up components.
  static Eigen::Matrix3d Horizon(const GeodeticPosition& position);

  // Radii of curvature in metres at a latitude in radians: of the meridian (M) and of the prime
  // vertical (N).
  double MeridianRadius(double latitude) const;
  double PrimeVerticalRadius(double latitude) const;

  double SemiMajorAxis() const { return a_; }

 private:
  double a_;
  double e2_;  // first eccentricity squared
};

}  // namespace adjustengine
