// The spatial reference that the coordinate and point sets hold for their coordinates.
#pragma once

#include "com/ComPtr.h"

struct ISpatialReference;

namespace survey {

// A new unknown coordinate system, the reference a set holds from its construction; null when
// it cannot be made.
com::ComPtr<ISpatialReference> NewUnknownCoordinateSystem();

// The get of either set: E_POINTER for a null out; E_FAIL without a held reference; else the
// held reference's answer for ISpatialReference.
HRESULT HandOutSpatialReference(const com::ComPtr<ISpatialReference>& held,
                                ISpatialReference** reference);

// Gives "Easting" and "Northing" of the schema that `set` reaches the planar unit of `reference`
// with its planar category (geographic or other), and "Height" the height unit with the height
// category. E_FAIL without a schema, E_UNEXPECTED without a class identifier object; a failed
// FindField's result is returned; the unit and field puts' results are not checked.
HRESULT ApplyCoordinateUnits(IUnknown* set, ISpatialReference* reference);

}  // namespace survey
