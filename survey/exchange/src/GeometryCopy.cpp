#include "GeometryCopy.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "LayerSlots.h"
#include "geometry/PointValues.h"

namespace survey {
namespace {

// The point's id and awareness in one value: the id in the low 32 bits, then the Z and the id
// awareness, then a bit that is always set, so that a point of id 0 reads as one held.
constexpr uint64_t kZAwareBit = uint64_t{1} << 32;
constexpr uint64_t kIdAwareBit = uint64_t{1} << 33;
constexpr uint64_t kHeldBit = uint64_t{1} << 34;

double CoordinateOf(const com::Variant& value) {
  return value.vt == VT_R8 ? value.dblVal : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

HRESULT GeometryCopy::PutSlot(int32_t slot, const com::Variant& value) {
  return storage_ && SUCCEEDED(storage_->PutLayerValue(slot, value)) ? S_OK : E_UNEXPECTED;
}

bool GeometryCopy::Held() {
  // Asked without copying the values out: most records asked hold none.
  return storage_ && (storage_->HasLayerValue(kSlotPointIdAndAwareness) == S_OK ||
                      storage_->HasLayerValue(kSlotGeometryClone) == S_OK);
}

HRESULT GeometryCopy::Reset() {
  if (!Held()) return S_OK;
  for (int32_t slot : {kSlotPointX, kSlotPointY, kSlotPointZ, kSlotPointIdAndAwareness,
                       kSlotPointReference, kSlotGeometryClone})
    if (HRESULT hr = PutSlot(slot, com::Variant()); FAILED(hr)) return hr;
  return S_OK;
}

HRESULT GeometryCopy::Put(IGeometry* geometry) {
  if (!storage_) return E_UNEXPECTED;
  // A failed or empty clone must not replace the geometry held.
  geometry::PointValues values;
  if (geometry::PointValuesOf(geometry, &values) && std::isnan(values.m)) {
    // A coordinate that is none takes no room, unless it replaces one held before.
    const bool replacing = Held();
    if (replacing)
      if (HRESULT hr = Reset(); FAILED(hr)) return hr;
    const std::pair<int32_t, double> coordinates[] = {
        {kSlotPointX, values.x}, {kSlotPointY, values.y}, {kSlotPointZ, values.z}};
    for (const auto& [slot, coordinate] : coordinates)
      if (!std::isnan(coordinate))
        if (HRESULT hr = PutSlot(slot, coordinate); FAILED(hr)) return hr;
    // The spatial reference is shared, as a clone of the point shares it.
    if (values.reference)
      if (HRESULT hr = PutSlot(kSlotPointReference, com::Variant(values.reference.As<IUnknown>()));
          FAILED(hr))
        return hr;
    const uint64_t bits = static_cast<uint32_t>(values.id) | (values.zAware ? kZAwareBit : 0) |
                          (values.idAware ? kIdAwareBit : 0) | kHeldBit;
    return PutSlot(kSlotPointIdAndAwareness, com::Variant::PlainBits(VT_I8, bits));
  }
  com::ComPtr<IClone> source;
  if (FAILED(com::QueryTo(geometry, &source))) return E_UNEXPECTED;
  com::ComPtr<IClone> copy;
  if (FAILED(source->Clone(copy.ReleaseAndGetAddressOf())) || !copy) return E_UNEXPECTED;
  com::ComPtr<IGeometry> copied;
  if (FAILED(copy.As(&copied))) return E_UNEXPECTED;
  if (HRESULT hr = Reset(); FAILED(hr)) return hr;
  return PutSlot(kSlotGeometryClone, com::Variant(copied));
}

HRESULT GeometryCopy::Get(IGeometry** geometry) {
  if (!geometry) return E_INVALIDARG;
  *geometry = nullptr;
  if (!storage_) return E_FAIL;
  com::Variant clone;
  storage_->GetLayerValue(kSlotGeometryClone, &clone);
  if (clone.vt != VT_UNKNOWN || !clone.punkVal) {
    com::Variant held;
    storage_->GetLayerValue(kSlotPointIdAndAwareness, &held);
    if (held.vt != VT_I8) return E_FAIL;
    com::Variant x, y, z;
    storage_->GetLayerValue(kSlotPointX, &x);
    storage_->GetLayerValue(kSlotPointY, &y);
    storage_->GetLayerValue(kSlotPointZ, &z);
    geometry::PointValues values;
    values.x = CoordinateOf(x);
    values.y = CoordinateOf(y);
    values.z = CoordinateOf(z);
    values.m = std::numeric_limits<double>::quiet_NaN();
    const auto bits = static_cast<uint64_t>(held.llVal);
    values.id = static_cast<int32_t>(static_cast<uint32_t>(bits));
    values.zAware = (bits & kZAwareBit) != 0;
    values.idAware = (bits & kIdAwareBit) != 0;
    com::Variant reference;
    storage_->GetLayerValue(kSlotPointReference, &reference);
    if (reference.vt == VT_UNKNOWN && reference.punkVal)
      values.reference = reference.punkVal.As<ISpatialReference>();
    com::ComPtr<IGeometry> made;
    if (HRESULT hr = geometry::MakePoint(values, made.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    // From now on the point made is the one held.
    if (FAILED(Reset()) || FAILED(PutSlot(kSlotGeometryClone, com::Variant(made))))
      return E_OUTOFMEMORY;
    clone = com::Variant(made);
  }
  return clone.punkVal->QueryInterface(IGeometry::kIid, reinterpret_cast<void**>(geometry));
}

}  // namespace survey
