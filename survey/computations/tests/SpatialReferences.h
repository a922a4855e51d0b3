// Test support: spatial references of the geometry stand-in that the survey tests work in.
#pragma once

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey::testing {

// WGS 84 in degrees.
com::ComPtr<ISpatialReference> Geographic();
// WGS 84 in another angular unit (a geometry::kUnit code).
com::ComPtr<ISpatialReference> GeographicIn(int32_t angularUnit);
// UTM zone 32 north on WGS 84, in meters.
com::ComPtr<ISpatialReference> Utm32North();
// The same projection with the international foot as its linear unit.
com::ComPtr<ISpatialReference> Utm32NorthInFeet();

}  // namespace survey::testing
