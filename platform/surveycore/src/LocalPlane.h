// LocalPlane: the tangent plane of an ellipsoid at an origin, for placing a small network of
// geographic points on a plane.
//
// A point of the ellipsoid maps to the plane by orthogonal projection (its east and north
// components in the local frame of the origin, in meters); the inverse finds the point of the
// ellipsoid that projects there, so the two are exact inverses. Distances and azimuths on the
// plane differ from geodesic ones by about d^3 / (2 R^2) over a distance d from the origin:
// below a tenth of a millimetre within a kilometre.
#pragma once

#include "NetworkPlacement.h"

namespace surveycore {

struct Geographic {
  double latitude;   // radians
  double longitude;  // radians
};

class LocalPlane {
 public:
  // Throws com::ComError (E_INVALIDARG) for a semi-major axis or inverse flattening that is
  // not finite and positive (an inverse flattening of 0 means a sphere).
  LocalPlane(double semiMajorAxis, double inverseFlattening, Geographic origin);

  PlanePosition Forward(Geographic point) const;
  Geographic Inverse(PlanePosition position) const;

 private:
  struct Cartesian {
    double x, y, z;
  };
  Cartesian ToCartesian(Geographic point, double height) const;
  // Geodetic latitude, longitude and height of a cartesian point.
  Geographic ToGeographic(Cartesian point, double* height) const;
  Cartesian FromPlane(double east, double north, double up) const;

  double a_;
  double e2_;  // first eccentricity squared
  Cartesian originCartesian_;
  // The origin's sines and cosines, which every conversion needs.
  double sinLat_, cosLat_, sinLon_, cosLon_;
};

}  // namespace surveycore
