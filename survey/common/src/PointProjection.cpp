/*
 * Carries a point's coordinates, height and cofactors from one spatial reference to another,
 * overwriting the caller's values in place. ProjectPointValues returns early when
 * SameSpatialReference finds the two equal. Otherwise x and y pass through a point object in
 * ProjectThrough, and the height and cofactors are then scaled by the ratio of the linear units.
 * S_FALSE means the projected point came out empty, and the values stay as they were.
 */
#include "survey/common/PointProjection.h"

#include <cmath>

#include "UnitFactors.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {
namespace {

// Unit ratios closer to 1 than this leave heights and cofactors as they are.
constexpr double kScaleTolerance = 1e-8;

// Meters per unit of a projected system's linear unit; 1 for every other kind.
double MetersPerUnit(ISpatialReference* reference) {
  com::ComPtr<IProjectedCoordinateSystem> projected;
  double metersPerUnit = 1.0;
  if (SUCCEEDED(com::QueryTo(reference, &projected)) &&
      FAILED(MetersPerUnitOf(projected.Get(), &metersPerUnit)))
    return 1.0;
  return metersPerUnit;
}

// Projects (x, y) and z through `point`: false when the projected point is empty.
bool ProjectThrough(IPoint* point, ISpatialReference* from, ISpatialReference* to, double* x,
                    double* y, double* z) {
  point->PutCoords(*x, *y);
  if (z) point->SetZ(*z);
  point->SetSpatialReference(from);
  point->Project(to);
  VARIANT_BOOL empty = VARIANT_FALSE;
  point->IsEmpty(&empty);
  if (empty) return false;
  point->QueryCoords(x, y);
  if (z) point->Z(z);
  return true;
}

}  // namespace

// A side without IClone counts as different, so ProjectPointValues then projects instead of
// returning early.
bool SameSpatialReference(ISpatialReference* a, ISpatialReference* b) {
  com::ComPtr<IClone> cloneA, cloneB;
  if (FAILED(com::QueryTo(a, &cloneA)) || FAILED(com::QueryTo(b, &cloneB))) return false;
  VARIANT_BOOL equal = VARIANT_FALSE;
  return SUCCEEDED(cloneA->IsEqual(cloneB.Get(), &equal)) && equal;
}

HRESULT ProjectPointValues(ISpatialReference* from, ISpatialReference* to, double* x, double* y,
                           double* z, CofactorArray* cofactors, IPoint* point) {
  if (!from || !to) return E_INVALIDARG;
  if (!x || !y) return E_POINTER;
  if (SameSpatialReference(from, to)) return S_OK;
  if (z && std::isnan(*z)) z = nullptr;

  // With either coordinate NaN the projection is skipped, but height and cofactors are still
  // scaled below.
  if (!std::isnan(*x) && !std::isnan(*y)) {
    com::ComPtr<IPoint> made;
    // A point passed in serves as scratch and is overwritten; its Z-awareness is left as the
    // caller set it.
    if (!point) {
      if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &made); FAILED(hr)) return hr;
      if (com::ComPtr<IZAware> aware = made.As<IZAware>(); z && aware)
        aware->SetZAware(VARIANT_TRUE);
      point = made.Get();
    }
    if (!ProjectThrough(point, from, to, x, y, z)) return S_FALSE;
  }
  if (!z && !cofactors) return S_OK;

  // From a 0.3048 m foot to meters k is 0.3048: a height of 100 becomes 30.48, while a cofactor of
  // 4 takes k squared and becomes about 0.372.
  const double k = MetersPerUnit(from) / MetersPerUnit(to);
  if (std::abs(k - 1) > kScaleTolerance) {
    if (z) *z *= k;
    if (cofactors)
      for (double& q : *cofactors)
        if (!std::isnan(q)) q *= k * k;
  }
  return S_OK;
}

}  // namespace survey
