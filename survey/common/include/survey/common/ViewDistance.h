// Distances on a map view: pixels into map units.
#pragma once

#include "com/Types.h"

struct IUnknown;

namespace survey {

// `pixels` as a distance in map units on the view (an object answering the active view
// interface): pixels × the visible bounds' width / the device frame's width. E_POINTER without
// an output; otherwise the output starts at -1 and keeps it on failure: E_INVALIDARG without a
// view, E_FAIL when the view, its screen display, display transformation, device frame or
// visible bounds cannot be read or the device frame has no width.
HRESULT PixelsToMapDistance(IUnknown* view, double pixels, double* distance);

}  // namespace survey
