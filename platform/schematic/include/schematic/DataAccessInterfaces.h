// Data access of the schematic model: the tables of a data source and the
// query cursors on them.
//
// A cursor is prepared, not run: its text may end in the declarations of its
// parameters ("#" and their names joined by ",", a ":" after each that is not
// text). Values are bound to the "?" markers in order, never written into the
// text, and meet the columns they are compared with: a text that does not read
// as a number fails against a numeric column when the cursor runs.
#pragma once

#include "com/Variant.h"
#include "schematic/Lists.h"

struct IVxQueryCursor;

// Offered by the data sources that can list their tables.
struct IVxDataSourceTables : IUnknown {
  COM_INTERFACE_ID("{51D7C0F0-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  // Tables and stored queries; the store's own system tables only when asked.
  virtual HRESULT GetTableNames(VARIANT_BOOL includeSystem, IVxFieldNameList** names) = 0;
  // A cursor over every record of a table, without parameters; a stored query's
  // cursor gives its text as SqlText.
  virtual HRESULT GetTable(const com::Bstr& name, IVxQueryCursor** cursor) = 0;
};

// Offered by every cursor.
struct IVxQueryDefinition : IUnknown {
  COM_INTERFACE_ID("{51D7C0F1-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT FieldNames(IVxFieldNameList** names) = 0;
  // Field type codes, in the order of FieldNames: 0 SmallInt, 1 Integer,
  // 2 Single, 3 Double, 4 String, 5 Date, 6 OID, 7 Geometry, 8 Blob.
  virtual HRESULT FieldTypes(IVxValueList** types) = 0;
  // For a table's cursor, the text selecting all its records; else "".
  virtual HRESULT SelectAllSql(com::Bstr* sql) = 0;
  virtual HRESULT SqlText(com::Bstr* sql) = 0;
  // Replaces the text and its parameters (null: those the text declares); the
  // cursor is closed.
  virtual HRESULT SetSql(const com::Bstr& sql, IVxQueryParameters* parameters) = 0;
};

struct IVxQueryCursor : IUnknown {
  COM_INTERFACE_ID("{51D7C0F2-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  // The current record's value of a field (any letter case); Null without a record.
  virtual HRESULT Value(const com::Bstr& fieldName, com::Variant* value) = 0;
  virtual HRESULT Parameters(IVxQueryParameters** parameters) = 0;
  // Runs the text (again) and stands on the first record, or after the last at once.
  virtual HRESULT Execute() = 0;
  // Closing a closed cursor does nothing.
  virtual HRESULT Close() = 0;
  // One value a parameter, in order, as texts; those of parameters that are not
  // text are read as numbers. Checked when the cursor runs.
  virtual HRESULT SetParameterValues(IVxValueList* values) = 0;
  virtual HRESULT MoveFirst() = 0;
  virtual HRESULT MoveNext() = 0;
  virtual HRESULT IsBeforeFirst(VARIANT_BOOL* beforeFirst) = 0;
  virtual HRESULT IsAfterLast(VARIANT_BOOL* afterLast) = 0;
};
