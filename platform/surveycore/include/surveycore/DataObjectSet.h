// A data exchange set: data objects of one kind over a schema of fields.
//
// The layers of a set (a generic set inside a basic set inside a TL set)
// forward every operation they do not answer themselves to the layer below,
// operation by operation, so the order of the operations is part of the
// contract and must not change.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "surveycore/DataObject.h"

struct IField;
struct IClassIdentifier;

struct IDataObjectSet : IUnknown {
  COM_INTERFACE_ID("{5465B927-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT FieldCount(int32_t* count) = 0;
  // A survey feature set is named with its feature code.
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // A survey::DataSetKind.
  virtual HRESULT Kind(int32_t* kind) = 0;
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, IDataObject** object) = 0;
  // S_FALSE and no object when the set holds none with that identifier.
  virtual HRESULT ItemByID(int32_t id, IDataObject** object) = 0;
  // The class of the data objects that CreateDataObject makes.
  virtual HRESULT ElementClass(IClassIdentifier** elementClass) = 0;
  virtual HRESULT AddField(IField* field, int32_t* index) = 0;
  // A new object of the class that the outermost set's ElementClass names.
  virtual HRESULT CreateDataObject(IDataObject** object) = 0;
  // S_FALSE when the set does not hold the object.
  virtual HRESULT RemoveDataObject(IDataObject* object) = 0;
  virtual HRESULT RemoveAll() = 0;
  // The set's objects related to `parent`, in any role / in `role`.
  virtual HRESULT ObjectsOfParent(IDataObject* parent, IEnumDataObject** objects) = 0;
  virtual HRESULT ObjectsOfParentInRole(IDataObject* parent, int32_t role,
                                        IEnumDataObject** objects) = 0;
  // The set's objects whose field holds a value equal to `value`.
  virtual HRESULT ObjectsWithValue(int32_t field, const com::Variant& value,
                                   IEnumDataObject** objects) = 0;
  // The set's objects that `child` has as parents in `role`.
  virtual HRESULT ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                        IEnumDataObject** objects) = 0;
};

// Data sets one by one: Next gives S_OK with a set, then S_FALSE with none.
struct IEnumDataObjectSet : IUnknown {
  COM_INTERFACE_ID("{E3A3B605-8815-4B01-9449-9241983D31B3}");
  virtual HRESULT Next(IDataObjectSet** set) = 0;
  virtual HRESULT Reset() = 0;
};
