// Access to the value behind a spatial reference of this library, for the
// geometries that project through it and for copies between objects.
#pragma once

#include "CoordinateSystem.h"
#include "com/Unknown.h"

struct ICoordinateSystemAccess : IUnknown {
  COM_INTERFACE_ID("{DDEB7CE1-B5AA-4D88-9DED-8BC541B866A9}");
  virtual const geometry::CoordinateSystem& Data() const = 0;
};

namespace geometry {

// The value of any spatial reference; an object of another library, or none,
// counts as an unknown coordinate system. It lives as long as the reference and
// changes with it.
const CoordinateSystem& CoordinateSystemOf(IUnknown* reference);

// A longitude of a geographic system brought into [centre - half circle,
// centre + half circle) of its angular unit; other systems keep x as it is.
double NormalizedLongitude(const CoordinateSystem& system, double x, double centre);

}  // namespace geometry
