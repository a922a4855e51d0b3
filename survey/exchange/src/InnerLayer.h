// How a layer of a data set or data object takes in the layer beneath it: the inner object is
// created aggregated by class identifier and one of its interfaces is kept for the layer's own
// calls.
#pragma once

#include "com/ComPtr.h"

namespace survey {

// Creates `innerClass` with `controlling` as its outer object into `innerUnknown`, then asks it
// for `iid` into `*cached`. The query counts on the outer object, so the outer is released once
// at once: `*cached` is an uncounted pointer, valid while `innerUnknown` is held, and must never
// be released. The creation's or the query's failure is returned.
HRESULT AggregateInnerLayer(IUnknown* controlling, REFCLSID innerClass, REFIID iid,
                            com::ComPtr<IUnknown>& innerUnknown, void** cached);

}  // namespace survey
