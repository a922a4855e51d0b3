// The geometry a point or a survey feature holds: always a clone made by the object, so that later
// changes to the caller's geometry never reach it.
#pragma once

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace survey {

// A clone of `geometry` into `clone`. E_UNEXPECTED, `clone` unchanged, when the geometry has no
// IClone or no clone comes back as a geometry.
HRESULT CloneGeometry(IGeometry* geometry, com::ComPtr<IGeometry>* clone);

// The get of a held geometry: E_INVALIDARG for a null out, which is cleared otherwise; E_FAIL
// when nothing is held; else the held clone itself with a new reference.
HRESULT HandOutGeometry(const com::ComPtr<IGeometry>& held, IGeometry** geometry);

}  // namespace survey
