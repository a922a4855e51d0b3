// Projecting coordinate values, with a height and the cofactors of their accuracy, from one
// spatial reference into another.
#pragma once

#include <array>

#include "com/Types.h"

struct ISpatialReference;
struct IPoint;

namespace survey {

// The three variances and three covariances of a coordinate; NaN entries stand for none.
using CofactorArray = std::array<double, 6>;

// Whether the platform takes the two for one spatial reference; false when either is null or
// cannot be compared.
bool SameSpatialReference(ISpatialReference* a, ISpatialReference* b);

// Projects (x, y) and z from `from` into `to` in place. Nothing changes when the two references
// are equal. A z of NaN counts as none, as does a null `z`; an x or y of NaN is not projected.
// When the linear units differ (a system that is not projected counting as the meter), z is
// scaled by their ratio k and the cofactors by k². `point` is reused for the projection when
// given. S_FALSE, the values unchanged, when the point cannot be projected; E_INVALIDARG
// without either reference, E_POINTER without x or y.
HRESULT ProjectPointValues(ISpatialReference* from, ISpatialReference* to, double* x, double* y,
                           double* z, CofactorArray* cofactors, IPoint* point = nullptr);

}  // namespace survey
