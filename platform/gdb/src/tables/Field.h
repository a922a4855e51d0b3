// Field, Fields and GeometryDef: the schema description objects that callers
// fill before creating a class, and that a class hands out (as copies).
#pragma once

#include <vector>

#include "com/Object.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"

namespace gdb {

class GeometryDef : public com::ComObject<IGeometryDef, IGeometryDefEdit> {
 public:
  static constexpr GUID kClsid = kClsidGeometryDef;
  static constexpr const char* kDescription = "GeometryDef Class";

  HRESULT GeometryType(int32_t* type) override;
  HRESULT HasZ(VARIANT_BOOL* hasZ) override;
  HRESULT HasM(VARIANT_BOOL* hasM) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT GridCount(int32_t* count) override;
  HRESULT GridSize(int32_t index, double* size) override;
  HRESULT SetGeometryType(int32_t type) override;
  HRESULT SetHasZ(VARIANT_BOOL hasZ) override;
  HRESULT SetHasM(VARIANT_BOOL hasM) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT SetGridCount(int32_t count) override;
  HRESULT SetGridSize(int32_t index, double size) override;

 private:
  int32_t type_ = 0;
  bool hasZ_ = false;
  bool hasM_ = false;
  com::ComPtr<ISpatialReference> reference_;
  std::vector<double> grids_;
};

class Field : public com::ComObject<IField, IFieldEdit> {
 public:
  static constexpr GUID kClsid = kClsidField;
  static constexpr const char* kDescription = "Field Class";

  HRESULT Name(com::Bstr* name) override;
  HRESULT AliasName(com::Bstr* alias) override;
  HRESULT Type(int32_t* type) override;
  HRESULT Length(int32_t* length) override;
  HRESULT IsNullable(VARIANT_BOOL* nullable) override;
  HRESULT Editable(VARIANT_BOOL* editable) override;
  HRESULT DefaultValue(com::Variant* value) override;
  HRESULT Domain(IDomain** domain) override;
  HRESULT GeometryDef(IGeometryDef** definition) override;
  HRESULT CheckValue(const com::Variant& value, VARIANT_BOOL* valid) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT SetAliasName(const com::Bstr& alias) override;
  HRESULT SetType(int32_t type) override;
  HRESULT SetLength(int32_t length) override;
  HRESULT SetIsNullable(VARIANT_BOOL nullable) override;
  HRESULT SetDefaultValue(const com::Variant& value) override;
  HRESULT SetDomain(IDomain* domain) override;
  HRESULT SetGeometryDef(IGeometryDef* definition) override;

 private:
  std::string name_;
  std::string alias_;
  int32_t type_ = kFieldString;
  int32_t length_ = 0;
  bool nullable_ = true;
  com::Variant default_;
  com::ComPtr<IDomain> domain_;
  com::ComPtr<IGeometryDef> geometryDef_;
};

class Fields : public com::ComObject<IFields, IFieldsEdit> {
 public:
  static constexpr GUID kClsid = kClsidFields;
  static constexpr const char* kDescription = "Fields Class";

  HRESULT FieldCount(int32_t* count) override;
  HRESULT Field(int32_t index, IField** field) override;
  HRESULT FindField(const com::Bstr& name, int32_t* index) override;
  HRESULT SetFieldCount(int32_t count) override;
  HRESULT SetField(int32_t index, IField* field) override;
  HRESULT AddField(IField* field) override;
  HRESULT DeleteField(IField* field) override;

 private:
  std::vector<com::ComPtr<IField>> fields_;
};

// Whether a value can be stored in a field of a type and length: numbers in
// numeric fields (text that reads as a number included), text no longer than
// the length (0: any), Empty and Null only where the field is nullable.
bool ValueSuitsField(const com::Variant& value, int32_t type, int32_t length, bool nullable);

}  // namespace gdb
