#include "GeometryCopy.h"

#include <cmath>
#include <limits>
#include <new>

#include "com/ObjectPool.h"
#include "geometry/PointValues.h"

namespace survey {

// The values of a point without an M or a spatial reference, as most are; a point with either is
// cloned at once. Pooled: an import holds one for each of its features.
struct GeometryCopy::PendingPoint : com::PooledObject {
  double x, y, z;
  int32_t id;
  bool zAware, idAware;
};

GeometryCopy::PendingPoint* GeometryCopy::Pending() const {
  return held_ & kPending ? reinterpret_cast<PendingPoint*>(held_ & ~kPending) : nullptr;
}

IGeometry* GeometryCopy::Clone() const {
  return held_ & kPending ? nullptr : reinterpret_cast<IGeometry*>(held_);
}

void GeometryCopy::Reset() {
  if (PendingPoint* pending = Pending())
    delete pending;
  else if (IGeometry* clone = Clone())
    clone->Release();
  held_ = 0;
}

HRESULT GeometryCopy::Put(IGeometry* geometry) {
  static_assert(sizeof(PendingPoint) <= 4 * sizeof(double), "a third of a point");
  // A failed or empty clone must not replace the geometry held.
  std::uintptr_t made = 0;
  geometry::PointValues values;
  if (geometry::PointValuesOf(geometry, &values) && std::isnan(values.m) && !values.reference) {
    auto* pending = new (std::nothrow)
        PendingPoint{{}, values.x, values.y, values.z, values.id, values.zAware, values.idAware};
    if (!pending) return E_UNEXPECTED;
    made = reinterpret_cast<std::uintptr_t>(pending) | kPending;
  } else {
    com::ComPtr<IClone> source;
    if (FAILED(com::QueryTo(geometry, &source))) return E_UNEXPECTED;
    com::ComPtr<IClone> copy;
    if (FAILED(source->Clone(copy.ReleaseAndGetAddressOf())) || !copy) return E_UNEXPECTED;
    com::ComPtr<IGeometry> copied;
    if (FAILED(copy.As(&copied))) return E_UNEXPECTED;
    made = reinterpret_cast<std::uintptr_t>(copied.Detach());
  }
  Reset();
  held_ = made;
  return S_OK;
}

HRESULT GeometryCopy::Get(IGeometry** geometry) {
  if (!geometry) return E_INVALIDARG;
  *geometry = nullptr;
  if (PendingPoint* pending = Pending()) {
    geometry::PointValues values;
    values.x = pending->x;
    values.y = pending->y;
    values.z = pending->z;
    values.m = std::numeric_limits<double>::quiet_NaN();
    values.id = pending->id;
    values.zAware = pending->zAware;
    values.idAware = pending->idAware;
    com::ComPtr<IGeometry> made;
    if (HRESULT hr = geometry::MakePoint(values, made.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    delete pending;
    held_ = reinterpret_cast<std::uintptr_t>(made.Detach());
  }
  IGeometry* clone = Clone();
  if (!clone) return E_FAIL;
  return clone->QueryInterface(IGeometry::kIid, reinterpret_cast<void**>(geometry));
}

}  // namespace survey
