// Search areas about a point, for finding features near it.
#pragma once

#include "com/Types.h"

struct IPoint;
struct IGeometry;

namespace survey {

// Makes `target` the area within `distance` meters of `point`, in the point's spatial
// reference. An envelope target becomes the point's envelope grown by the distance: in a
// geographic system by the distance as an arc of the sphere of kEarthRadius (wider in
// longitude by 1/cos φ), refused (E_INVALIDARG) when that reaches the pole; otherwise by the
// distance as given, in the system's own units. Any other target must be a segment collection:
// in a geographic system it becomes that envelope as a rectangle, otherwise a circle. E_INVALIDARG
// without a point or target, for a distance not above 0, or a target of neither kind.
HRESULT BuildSearchArea(IPoint* point, double distance, IGeometry* target);

}  // namespace survey
