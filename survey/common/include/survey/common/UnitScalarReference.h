// Units of coordinate systems as scalar references, and comparing values across units.
//
// Values travel as VARIANTs: VT_NULL is "no value", and every other type is changed to a double
// where a number is needed, so that VT_EMPTY counts as 0.0 here (unlike at the survey data
// interfaces, where it is undefined).
#pragma once

#include <cstdint>

#include "com/Variant.h"

struct IScalarReference;
struct ISpatialReference;

namespace survey {

// Ordering codes of CompareScalarValues.
enum ScalarOrder : int32_t {
  kFirstNull = -2,     // only the first value is null
  kFirstSmaller = -1,  // also when the two cannot be ordered (a NaN on either side)
  kEqual = 0,          // also when both are null
  kFirstGreater = 1,
  kSecondNull = 2,  // only the second value is null
};

// A new scalar reference for the coordinate unit of `reference`: the linear unit of a projected
// system (on the base "Length", factor = meters per unit) or the angular unit of a geographic
// one (on "Angle", factor = radians per unit); with `forHeight` a geographic system gives the
// meter instead. S_OK and null for a null reference; E_INVALIDARG for a system of neither kind.
HRESULT CreateUnitScalarReference(ISpatialReference* reference, bool forHeight,
                                  IScalarReference** unit);

// The unit a survey's grid coordinates are kept in: CreateUnitScalarReference's (not for
// heights), and the meter for an unknown coordinate system, the plane grid of a survey that lies
// nowhere on the earth.
HRESULT CreateSurveyGridUnit(ISpatialReference* reference, IScalarReference** unit);

// Compares `first`, converted from `firstUnit` into `secondUnit`, with `second`, exactly. The
// numbers are compared as they are unless both units are given. On failure `order` is unwritten.
HRESULT CompareScalarValues(IScalarReference* firstUnit, const com::Variant& first,
                            IScalarReference* secondUnit, const com::Variant& second,
                            int32_t* order);

// Makes `value` the marker of a missing value (VT_NULL).
HRESULT SetVariantNull(com::Variant& value);

}  // namespace survey
