// Snapping: which shapes the snap agents reach and how far the snap tolerance reaches.
#pragma once

#include <cstdint>

#include "com/Types.h"

struct ISnapEnvironment;
struct IUnknown;

namespace survey {

// S_OK when a feature snap agent of the environment has a hit type sharing a bit with
// `hitTypeMask` and a feature class of `shapeType`; S_FALSE when none has (agents of another
// kind, and feature snap agents without a feature class, are passed over). E_INVALIDARG without
// an environment; a failure to count the agents is passed on.
HRESULT HasSnapAgentForShapeType(ISnapEnvironment* environment, int32_t shapeType,
                                 int32_t hitTypeMask);

// The environment's snap tolerance in map units: a tolerance in pixels through the view
// (PixelsToMapDistance), one in map units as it is, without reading the view; E_NOTIMPL for
// other units. E_INVALIDARG without an environment, then E_POINTER without an output. The output
// starts at -1 and keeps it on every later failure; a failed tolerance read is passed on.
HRESULT GetSnapToleranceInMapUnits(IUnknown* view, ISnapEnvironment* environment,
                                   double* tolerance);

}  // namespace survey
