// Survey coordinates compared across spatial references: values expressed in another system,
// equality of position, height and accuracy, M0 ordered across planar units, and whether data
// are in a geographic system.
//
// Values follow UnitScalarReference.h: VT_NULL is "no value", a double is a value, and other
// types are changed to doubles where a number is needed.
#pragma once

#include <cstdint>

#include "com/Variant.h"

struct ISpatialReference;
struct ISurveyCoordinate;

namespace survey {

// Expresses (easting, northing, height) of `from` in `to`. A complete position (both present,
// neither empty nor null) is projected as a 3-D point, its height with it (a missing height goes
// as 0.0 and comes back null). Without a complete position a lone height that is a double is
// converted by the two systems' height units, the outputs' Easting and Northing becoming null.
// The outputs may be the inputs and are written only on success. E_INVALIDARG without either
// spatial reference, E_POINTER without an output; E_FAIL with nothing to convert, when the
// point cannot be placed in `to`, or when the lone height cannot be converted; else the failing
// step's result.
HRESULT ConvertCoordinateValues(ISpatialReference* from, const com::Variant& easting,
                                const com::Variant& northing, const com::Variant& height,
                                ISpatialReference* to, com::Variant* outEasting,
                                com::Variant* outNorthing, com::Variant* outHeight);

// Whether `first`, expressed in `second`'s system, has exactly `second`'s Northing, Easting and
// Height, then M0 (across planar units) and the six cofactors (as plain numbers). No tolerance.
// `equal` is VARIANT_FALSE on every failure, which returns the failing step's result.
HRESULT CoordinatesEqual(ISurveyCoordinate* first, ISurveyCoordinate* second, VARIANT_BOOL* equal);

// Orders `first`'s M0, taken into `second`'s planar unit, against `second`'s: a ScalarOrder.
HRESULT CompareCoordinateM0(ISurveyCoordinate* first, ISurveyCoordinate* second, int32_t* order);

// 1 when `object` is a geo dataset in a geographic system, else 0.
int32_t IsGeographicDataset(IUnknown* object);
// 1 when the display transformation of `display` (an IScreenDisplay) is in a geographic system,
// else 0: also for a null display or one without a display transformation.
int32_t IsGeographicDisplay(IUnknown* display);

}  // namespace survey
