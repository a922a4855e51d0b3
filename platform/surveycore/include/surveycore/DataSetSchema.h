// The schema of a data exchange set: its fields, each with the scalar
// reference of its unit and the unit's category (see UnitCategory.h).
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IField;
struct IFields;
struct IClassIdentifier;
struct IScalarReference;

struct IDataSetSchema : IUnknown {
  COM_INTERFACE_ID("{8986F5F1-080F-11D4-BBFE-204C4F4F5020}");
  virtual HRESULT Fields(IFields** fields) = 0;
  // Field names are unique without regard to case.
  virtual HRESULT AddField(IField* field, int32_t* index) = 0;
  virtual HRESULT Field(int32_t index, IField** field) = 0;
  // Either out pointer may be null; a field without a unit gives null.
  virtual HRESULT FieldScalarReference(int32_t index, IScalarReference** reference,
                                       IClassIdentifier** unitCategory) = 0;
  // Either may be null, which takes the unit or category away.
  virtual HRESULT SetFieldScalarReference(int32_t index, IScalarReference* reference,
                                          IClassIdentifier* unitCategory) = 0;
  // Without regard to case; S_FALSE and -1 when the schema has no such field.
  virtual HRESULT FindField(const com::Bstr& name, int32_t* index) = 0;
};
