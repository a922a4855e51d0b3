// TableSchema: what the workspace knows of a table or feature class, and the
// SQL that creates, extends and reads it.
//
// A feature class is a GeoPackage feature table: an INTEGER PRIMARY KEY
// object id, a geometry column in GeoPackage binary, registered in
// gpkg_contents, gpkg_geometry_columns and gpkg_spatial_ref_sys. Tables are
// GeoPackage attribute tables. Field properties SQLite cannot keep (type
// code, alias, domain) live in gdb_fields; a table that some component made
// straight through the connection is read from SQLite's own description.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "gdb/FieldInterfaces.h"

struct ISpatialReference;

namespace gdb {

class Database;

struct FieldInfo {
  std::string name;
  std::string alias;
  int32_t type = kFieldString;
  int32_t length = 0;
  bool nullable = true;
  std::string domain;
  com::Variant defaultValue;
};

struct TableSchema {
  std::string name;
  int32_t kind = 10;           // DatasetType: 10 table, 5 feature class
  int32_t objectClassId = -1;  // -1: not registered
  std::string featureDataset;  // "" when the class stands in the workspace
  std::string alias;
  std::string oidField = "OBJECTID";
  std::string shapeField;   // "" for a table
  int32_t shapeType = 0;    // geometry type of the shape field
  int32_t featureType = 1;  // gdb::kFeatureType...; kept in gdb_feature_types when not simple
  bool hasZ = false;
  int32_t srsId = -1;
  std::string spatialReference;  // storage text; "" for none
  bool versioned = false;
  std::vector<FieldInfo> fields;  // in order, object id and shape included

  int FieldIndex(const std::string& name) const;  // -1 when missing
  bool IsFeatureClass() const { return kind == 5; }
};

// The schema of a table by name (any letter case); throws kObjectNotFound.
TableSchema LoadSchema(Database& db, const std::string& name);
// Creates the table with its metadata and gives it the next object class id.
void CreateTable(Database& db, TableSchema& schema, ISpatialReference* reference);
// Adds a column and its metadata.
void AddColumn(Database& db, TableSchema& schema, const FieldInfo& field);
// Changes what gdb_items and gdb_fields keep (alias, field aliases, domains, versioned).
void SaveItemProperties(Database& db, const TableSchema& schema);

// The field type (FieldType) of an SQLite column declaration.
int32_t FieldTypeOfDeclaration(const std::string& declaration, bool primaryKey);

// Field descriptions from a field object and back.
FieldInfo ReadField(IField* field);

// OLE dates and the GeoPackage DATETIME text ("2024-05-01T12:30:00.000Z").
std::string DateText(double oleDate);
double OleDate(const std::string& text);

}  // namespace gdb
