// A data exchange object: one value per field of its set, an identifier, its
// set, and its parents, each with a role.
#pragma once

#include <cstdint>

#include "com/Variant.h"

struct IDataObjectSet;

struct IDataObject : IUnknown {
  COM_INTERFACE_ID("{5465B928-9E9D-11D4-91F6-00508B48AE82}");
  // Unique within the object's set; 0 for an object that no set holds.
  virtual HRESULT ObjectID(int32_t* id) = 0;
  // Field indexes count over the whole set, every layer's fields included;
  // an index outside the set's fields gives E_INVALIDARG.
  virtual HRESULT GetValue(int32_t field, com::Variant* value) = 0;
  virtual HRESULT PutValue(int32_t field, const com::Variant& value) = 0;
  // The outermost set that holds the object; E_FAIL once no set holds it.
  virtual HRESULT DataObjectSet(IDataObjectSet** set) = 0;
  virtual HRESULT ParentCount(int32_t* count) = 0;
  virtual HRESULT Parent(int32_t index, IDataObject** parent, int32_t* role) = 0;
  // Relates the object to a parent in a role; S_FALSE when that relation exists already.
  virtual HRESULT AddParent(IDataObject* parent, int32_t role) = 0;
  // Takes back the relation to `parent` in `role`; S_FALSE when there was none.
  virtual HRESULT RemoveParent(IDataObject* parent, int32_t role) = 0;
};

// Data objects one by one: Next gives S_OK with an object, then S_FALSE with none.
struct IEnumDataObject : IUnknown {
  COM_INTERFACE_ID("{E4A525CE-4C8C-4C45-A47E-202421B2CCDC}");
  virtual HRESULT Next(IDataObject** object) = 0;
  virtual HRESULT Reset() = 0;
};
