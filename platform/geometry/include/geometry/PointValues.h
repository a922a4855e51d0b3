// PointValues: what a point of this library is made of, without the object. A holder of many point
// clones may keep these until a clone is asked for: the point made of them then is the clone it
// would have made at once, in a fraction of the room until then.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

struct PointValues {
  double x = 0, y = 0, z = 0, m = 0;
  int32_t id = 0;
  bool zAware = false;
  bool idAware = false;
  com::ComPtr<ISpatialReference> reference;
};

// The values of `geometry` when it is a point of this library; else false, `values` unchanged.
bool PointValuesOf(IUnknown* geometry, PointValues* values);

// A new point of `values`; E_POINTER for a null out, E_OUTOFMEMORY when none can be made.
HRESULT MakePoint(const PointValues& values, IGeometry** point);

}  // namespace geometry
