// GeometryCopy: the geometry a point or a survey feature holds, always a clone made by the object,
// so that later changes to the caller's geometry never reach it. A point of the geometry library
// without an M or a spatial reference, as most are, is held by its values until it is first asked
// for, and made then: an import puts a point into each of a million features and reads few of them
// back, and the values take a third of the room of the point. Once made, the same clone is handed
// out each time.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace survey {

class GeometryCopy {
 public:
  GeometryCopy() = default;
  GeometryCopy(const GeometryCopy&) = delete;
  GeometryCopy& operator=(const GeometryCopy&) = delete;
  ~GeometryCopy() { Reset(); }

  // Holds a clone of `geometry` in place of what was held. E_UNEXPECTED, the held one kept, when
  // the geometry has no IClone or no clone comes back as a geometry.
  HRESULT Put(IGeometry* geometry);
  void Reset();
  // E_INVALIDARG for a null out, which is cleared otherwise; E_FAIL when nothing is held; else the
  // held clone itself with a new reference (E_OUTOFMEMORY when it cannot be made of its values).
  HRESULT Get(IGeometry** geometry);

 private:
  struct PendingPoint;
  static constexpr std::uintptr_t kPending = 1;

  PendingPoint* Pending() const;
  IGeometry* Clone() const;

  // The clone (counted), or the address of the values of a point not made yet marked kPending;
  // both are aligned, which leaves the low bit free.
  std::uintptr_t held_ = 0;
};

}  // namespace survey
