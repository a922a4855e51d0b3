// Rows and features, their buffers, cursors and query filters.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "gdb/FieldInterfaces.h"

#include "geometry/GeometryInterfaces.h"
struct ITable;
struct IFeatureClass;
struct IFeatureDataset;

struct IRowBuffer : IUnknown {
  COM_INTERFACE_ID("{9E909F87-4F4C-4F5B-A204-67CE23490A6F}");
  virtual HRESULT Value(int32_t index, com::Variant* value) = 0;
  // Refused (gdb::kTypeMismatch) when the value does not suit the field.
  virtual HRESULT SetValue(int32_t index, const com::Variant& value) = 0;
  virtual HRESULT Fields(IFields** fields) = 0;
};

struct IRow : IRowBuffer {
  COM_INTERFACE_ID("{68E61F0A-D37C-477D-8512-085CB70E4E0D}");
  COM_INTERFACE_BASE(IRowBuffer);
  virtual HRESULT OID(int32_t* oid) = 0;
  virtual HRESULT Table(ITable** table) = 0;
  // Writes the row's values back.
  virtual HRESULT Store() = 0;
  virtual HRESULT Delete() = 0;
};

struct IFeatureBuffer : IRowBuffer {
  COM_INTERFACE_ID("{5E209A4E-0866-4178-A99B-D0976EE76AA6}");
  COM_INTERFACE_BASE(IRowBuffer);
  virtual HRESULT Shape(IGeometry** shape) = 0;
  // Refused when the geometry's type differs from the class's shape type.
  virtual HRESULT SetShape(IGeometry* shape) = 0;
};

// A stored feature: a row with a shape.
struct IFeature : IRow {
  COM_INTERFACE_ID("{A8C19AE6-4D33-42EF-A742-A412EBF87ED2}");
  COM_INTERFACE_BASE(IRow);
  virtual HRESULT Shape(IGeometry** shape) = 0;
  virtual HRESULT SetShape(IGeometry* shape) = 0;
};

// Selects rows: a where clause of "<field> <op> <literal>" terms joined by
// AND (op one of = <> < > <= >=; literals are numbers or '...' texts with ''
// for a quote), compared through bound values. Empty selects all.
struct IQueryFilter : IUnknown {
  COM_INTERFACE_ID("{0C203C3C-18F3-4E26-A173-4BB1920ACCA6}");
  virtual HRESULT WhereClause(com::Bstr* where) = 0;
  virtual HRESULT SetWhereClause(const com::Bstr& where) = 0;
};

struct ICursor : IUnknown {
  COM_INTERFACE_ID("{4EF3CF44-E3B6-4BF2-B906-014032F92A96}");
  // S_FALSE and null after the last row.
  virtual HRESULT NextRow(IRow** row) = 0;
  // Insert cursors: the new row's object id as VT_I4.
  virtual HRESULT InsertRow(IRowBuffer* buffer, com::Variant* oid) = 0;
  // Writes what a buffered insert cursor holds.
  virtual HRESULT Flush() = 0;
};

struct IFeatureCursor : IUnknown {
  COM_INTERFACE_ID("{B1B1951D-516E-4279-9AF3-CCEA68A38FBC}");
  virtual HRESULT NextFeature(IFeature** feature) = 0;
  virtual HRESULT InsertFeature(IFeatureBuffer* buffer, com::Variant* oid) = 0;
  virtual HRESULT Flush() = 0;
};

struct ITable : IUnknown {
  COM_INTERFACE_ID("{BAFFA453-BA20-41B5-BD60-46445B092A68}");
  virtual HRESULT Fields(IFields** fields) = 0;
  virtual HRESULT FindField(const com::Bstr& name, int32_t* index) = 0;
  virtual HRESULT AddField(IField* field) = 0;
  virtual HRESULT CreateRowBuffer(IRowBuffer** buffer) = 0;
  virtual HRESULT CreateRow(IRow** row) = 0;
  virtual HRESULT GetRow(int32_t oid, IRow** row) = 0;
  // Buffered insert cursors write on Flush, when full, and when released.
  virtual HRESULT Insert(VARIANT_BOOL useBuffering, ICursor** cursor) = 0;
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) = 0;
  virtual HRESULT RowCount(IQueryFilter* filter, int32_t* count) = 0;
};

struct IFeatureClass : IUnknown {
  COM_INTERFACE_ID("{FB7B11F4-895C-4C1C-9414-35DB4E15D3F3}");
  virtual HRESULT ShapeType(int32_t* type) = 0;
  virtual HRESULT ShapeFieldName(com::Bstr* name) = 0;
  virtual HRESULT Fields(IFields** fields) = 0;
  virtual HRESULT FindField(const com::Bstr& name, int32_t* index) = 0;
  virtual HRESULT AddField(IField* field) = 0;
  virtual HRESULT CreateFeatureBuffer(IFeatureBuffer** buffer) = 0;
  virtual HRESULT CreateFeature(IFeature** feature) = 0;
  virtual HRESULT GetFeature(int32_t oid, IFeature** feature) = 0;
  virtual HRESULT Insert(VARIANT_BOOL useBuffering, IFeatureCursor** cursor) = 0;
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) = 0;
  virtual HRESULT FeatureCount(IQueryFilter* filter, int32_t* count) = 0;
  virtual HRESULT FeatureDataset(IFeatureDataset** dataset) = 0;  // null when none
  virtual HRESULT ObjectClassID(int32_t* id) = 0;
};
