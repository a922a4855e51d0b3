// GeometryCopy: the geometry a point or a survey feature holds, always a clone made by the object,
// so that later changes to the caller's geometry never reach it, kept in the object's record
// apart from its fields (LayerSlots.h): the set makes the object again whenever it is asked for.
// A point of the geometry library without an M, as most are, is kept by its values (and its
// spatial reference) until it is first asked for, and made then: an import puts a point into each
// of a million features and reads few of them back. Once made, the same clone is handed out each
// time.
#pragma once

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/DataObjectStorage.h"

namespace survey {

class GeometryCopy {
 public:
  // `storage` is the record's, not counted: it is valid while its object lives.
  explicit GeometryCopy(IDataObjectStorage* storage) : storage_(storage) {}

  // Holds a clone of `geometry` in place of what was held. E_UNEXPECTED, the held one kept, when
  // the geometry has no IClone, no clone comes back as a geometry or the record cannot be written.
  HRESULT Put(IGeometry* geometry);
  HRESULT Reset();
  // E_INVALIDARG for a null out, which is cleared otherwise; E_FAIL when nothing is held; else the
  // held clone itself with a new reference (E_OUTOFMEMORY when it cannot be made of its values).
  HRESULT Get(IGeometry** geometry);
  // Whether the record holds a geometry, made or by its values.
  bool Held();

 private:
  HRESULT PutSlot(int32_t slot, const com::Variant& value);

  IDataObjectStorage* storage_;
};

}  // namespace survey
