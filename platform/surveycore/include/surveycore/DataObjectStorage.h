// IDataObjectStorage: what the layers of a data object ask of the generic object at its bottom.
// A generic set keeps its objects' records and makes an object to present a record whenever one
// is asked for and none is alive, so a layer keeps what it holds beyond its fields in the record
// (values under slots of its own, apart from the fields), or has the set keep the object itself.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "surveycore/DataObject.h"

struct IScalarReference;

struct IDataObjectStorage : IUnknown {
  COM_INTERFACE_ID("{9F0E3B2C-C370-4062-AB96-1F2C5EED51EB}");
  // The value a layer put under `slot` (0 up), empty when none was put; E_INVALIDARG for a
  // negative slot.
  virtual HRESULT GetLayerValue(int32_t slot, com::Variant* value) = 0;
  virtual HRESULT PutLayerValue(int32_t slot, const com::Variant& value) = 0;
  // S_OK when `slot` holds a value that is not empty, else S_FALSE, without copying it out: a
  // record just made holds none; E_INVALIDARG for a negative slot.
  virtual HRESULT HasLayerValue(int32_t slot) = 0;
  // The set holds the object from now on, as long as it holds its record: a layer holds what the
  // record cannot. S_FALSE for an object that no set holds.
  virtual HRESULT KeepObject() = 0;
  // The object's parents and their roles in the order Parent gives them, the first `room` of
  // them into `parents` and `roles`, neither held nor touched: for a caller that only looks them
  // up by address, while the object holds them. `count` is how many the object has.
  // E_INVALIDARG for a negative room, or room without arrays; E_FAIL when a parent has no object
  // alive to name (a record held by id), and the caller asks for each (Parent).
  virtual HRESULT PeekParents(int32_t room, IDataObject** parents, int32_t* roles,
                              int32_t* count) = 0;
  // As PeekParents, each parent named by the set that holds it (its outermost layer, not held:
  // the sets live as long as their container) and its id there, so that a parent held as a record
  // needs no object made to be looked up; a parent that no set holds gives a null set and id 0.
  virtual HRESULT PeekParentPlaces(int32_t room, IDataObjectSet** sets, int32_t* ids,
                                   int32_t* roles, int32_t* count) = 0;
  // The scalar reference of the holding set's field `name` as the set's schema gives it (null for
  // a field without one), without asking each layer of the set for its schema. E_FAIL for an
  // object that no set holds or a name that is no field of the set.
  virtual HRESULT FieldScalarReference(const char* name, IScalarReference** reference) = 0;
};
