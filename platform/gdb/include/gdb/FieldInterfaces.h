// Fields, field collections, geometry definitions and attribute domains.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

#include "geometry/SpatialReferenceInterfaces.h"

namespace gdb {
// Field types.
enum FieldType : int32_t {
  // These codes cross the interfaces as plain int32_t (IField::Type, IFieldEdit::SetType), so the
  // compiler does not check them; a changed number would silently alter what callers on both sides
  // mean.
  kFieldSmallInteger = 0,
  kFieldInteger = 1,
  kFieldSingle = 2,
  kFieldDouble = 3,
  kFieldString = 4,
  kFieldDate = 5,
  kFieldOID = 6,
  kFieldGeometry = 7,
  kFieldBlob = 8,
};

// Domain types.
enum DomainType : int32_t {
  // The kinds start at 1, so a zeroed int32_t names neither of them.
  kDomainRange = 1,
  kDomainCodedValue = 2,
};
}  // namespace gdb

// What both kinds of domain share. ICodedValueDomain and IRangeDomain derive from IUnknown, not
// from this, so a caller reads Type and then gets the matching one through QueryInterface; a cast
// between them would call through the wrong vtable.
struct IDomain : IUnknown {
  COM_INTERFACE_ID("{6E9A9B73-F16C-40CA-801F-76FDE956666F}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // The kind can be read but not set here, unlike the name, field type and description.
  virtual HRESULT Type(int32_t* type) = 0;  // gdb::DomainType
  virtual HRESULT FieldType(int32_t* type) = 0;
  virtual HRESULT SetFieldType(int32_t type) = 0;
  virtual HRESULT Description(com::Bstr* description) = 0;
  virtual HRESULT SetDescription(const com::Bstr& description) = 0;
  // Whether a value is allowed: S_OK with the answer.
  virtual HRESULT MemberOf(const com::Variant& value, VARIANT_BOOL* member) = 0;
};

// Indexes run from 0 to CodeCount - 1.
struct ICodedValueDomain : IUnknown {
  COM_INTERFACE_ID("{FCB6BF33-475D-11D2-9932-0000F80372B4}");
  virtual HRESULT CodeCount(int32_t* count) = 0;
  virtual HRESULT Name(int32_t index, com::Bstr* name) = 0;
  virtual HRESULT Value(int32_t index, com::Variant* value) = 0;
  virtual HRESULT AddCode(const com::Variant& value, const com::Bstr& name) = 0;
  // Finds the code by its value, where Name and Value above take an index.
  virtual HRESULT DeleteCode(const com::Variant& value) = 0;
};

// The ends are set by separate calls, so replacing both passes through a mixed range: going from
// 0..10 to 20..30 with the minimum first gives 20..10 until SetMaxValue follows.
struct IRangeDomain : IUnknown {
  COM_INTERFACE_ID("{F455DEB1-0641-4495-8C35-0111CDF81C00}");
  virtual HRESULT MinValue(com::Variant* value) = 0;
  virtual HRESULT SetMinValue(const com::Variant& value) = 0;
  virtual HRESULT MaxValue(com::Variant* value) = 0;
  virtual HRESULT SetMaxValue(const com::Variant& value) = 0;
};

struct IGeometryDef : IUnknown {
  COM_INTERFACE_ID("{DFD4DF45-CEE9-4198-A28C-319166EA3AE9}");
  virtual HRESULT GeometryType(
      int32_t* type) = 0;  // geometry type codes: 1 point, 3 polyline, 4 polygon
  // COM's true is -1 (VARIANT_TRUE), so test the answer against VARIANT_FALSE and not against 1.
  virtual HRESULT HasZ(VARIANT_BOOL* hasZ) = 0;
  virtual HRESULT HasM(VARIANT_BOOL* hasM) = 0;
  // By COM's rule an interface pointer handed out carries a reference, which the caller releases.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT GridCount(int32_t* count) = 0;
  virtual HRESULT GridSize(int32_t index, double* size) = 0;
};

// The writing side of IGeometryDef, kept as an interface of its own: code holding only the reading
// one has to query for it.
struct IGeometryDefEdit : IUnknown {
  COM_INTERFACE_ID("{439A0D51-3915-11D1-9CA7-0000F8780619}");
  virtual HRESULT SetGeometryType(int32_t type) = 0;
  virtual HRESULT SetHasZ(VARIANT_BOOL hasZ) = 0;
  virtual HRESULT SetHasM(VARIANT_BOOL hasM) = 0;
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
  virtual HRESULT SetGridCount(int32_t count) = 0;
  virtual HRESULT SetGridSize(int32_t index, double size) = 0;
};

struct IField : IUnknown {
  COM_INTERFACE_ID("{FCB01CB3-9F0B-11D0-BEC7-00805F7C4268}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT AliasName(com::Bstr* alias) = 0;
  virtual HRESULT Type(int32_t* type) = 0;  // gdb::FieldType
  virtual HRESULT Length(int32_t* length) = 0;
  virtual HRESULT IsNullable(VARIANT_BOOL* nullable) = 0;
  virtual HRESULT Editable(VARIANT_BOOL* editable) = 0;
  virtual HRESULT DefaultValue(com::Variant* value) = 0;
  // Success alone does not promise a domain, so test the pointer before calling through it.
  virtual HRESULT Domain(IDomain** domain) = 0;  // S_OK with null when none
  virtual HRESULT GeometryDef(IGeometryDef** definition) = 0;
  // Whether a value suits the field's type, length and domain.
  virtual HRESULT CheckValue(const com::Variant& value, VARIANT_BOOL* valid) = 0;
};

// Changing the type, length or domain here changes which values IField::CheckValue accepts.
// Editable has no setter among these.
struct IFieldEdit : IUnknown {
  COM_INTERFACE_ID("{300AA631-B207-11D0-BECA-00805F7C4268}");
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT SetAliasName(const com::Bstr& alias) = 0;
  virtual HRESULT SetType(int32_t type) = 0;
  virtual HRESULT SetLength(int32_t length) = 0;
  virtual HRESULT SetIsNullable(VARIANT_BOOL nullable) = 0;
  virtual HRESULT SetDefaultValue(const com::Variant& value) = 0;
  virtual HRESULT SetDomain(IDomain* domain) = 0;
  virtual HRESULT SetGeometryDef(IGeometryDef* definition) = 0;
};

struct IFields : IUnknown {
  COM_INTERFACE_ID("{92759FAD-8D90-46E1-8302-B2909E36857B}");
  virtual HRESULT FieldCount(int32_t* count) = 0;
  virtual HRESULT Field(int32_t index, IField** field) = 0;
  // The index of a field by name (any letter case), -1 when there is none.
  virtual HRESULT FindField(const com::Bstr& name, int32_t* index) = 0;
};

struct IFieldsEdit : IUnknown {
  COM_INTERFACE_ID("{6B2072E4-23F7-11D1-89D8-006097AFF44E}");
  virtual HRESULT SetFieldCount(int32_t count) = 0;
  virtual HRESULT SetField(int32_t index, IField* field) = 0;
  virtual HRESULT AddField(IField* field) = 0;
  // Takes the field object, not its index: from a name, call FindField, stop at -1, then pass what
  // Field returns for that index.
  virtual HRESULT DeleteField(IField* field) = 0;
};
