// SchemaDialect: where a geodatabase's layout differs between its engines (a GeoPackage file, a
// PostGIS server), one question each. Everything else is written once for both; callers ask the
// dialect of their connection (Database::Dialect) and never which engine they have. Components
// that keep tables of their own beside the workspace's (in SQLite's words, which the server reads
// too) ask it for the few words that differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/Variant.h"
#include "gdb/TableLayout.h"

namespace gdb {

class Database;
class Statement;
struct FieldInfo;
struct TableSchema;

// A column of a table the workspace did not register, as the engine's catalog describes it.
struct CatalogColumn {
  std::string name;
  std::string declaredType;  // in SQLite's words on both
  bool primaryKey = false;
};

// Tables callers lay out themselves ask the TableLayout part alone.
class SchemaDialect : public TableLayout {
 public:
  // The metadata tables are written once for both (GeoPackageSchema.cpp), from the layout's words
  // and these. Makes what the engine keeps beside them (a server's collation, functions and
  // versions), keeping what is there; inside the caller's transaction, before the tables.
  virtual void CreateEngineObjects(Database& db) const = 0;
  // A metadata column's type, in the GeoPackage standard's words where the engine has them.
  virtual std::string MetadataType(LayoutColumn kind) const = 0;
  // The current time as a kDateTime column's default takes it.
  virtual std::string CurrentTime() const = 0;
  // A column keeping the order rows were made in, for tables read in that order where the engine
  // keeps no row ids; "" where it does.
  virtual std::string MadeOrderColumn() const = 0;
  // The type of a field's column in CREATE TABLE and ALTER TABLE.
  virtual std::string ColumnType(const FieldInfo& field, const TableSchema& schema) const = 0;
  // Indexes a new feature class's shape where the layout gives one.
  virtual void IndexShape(Database& db, const TableSchema& schema) const = 0;
  // The value expression a shape in GeoPackage binary is written through (one "?").
  virtual std::string ShapeWritten(const TableSchema& schema) const = 0;
  // The object id a new row takes when the engine gives none ("" where it does).
  virtual std::string NewObjectId(const TableSchema& schema) const = 0;
  // An object id drawn ahead of its row's INSERT, which then writes it: the one after `previous`
  // of the same writer, or the first when `previous` is 0.
  virtual int64_t ReservedObjectId(Database& db, const TableSchema& schema,
                                   int64_t previous) const = 0;
  // What an INSERT ends with to give its new object id as a row ("" where the connection's
  // LastInsertRowId gives it).
  virtual std::string ReturnedObjectId(const TableSchema& schema) const = 0;
  virtual std::vector<CatalogColumn> TableColumns(Database& db, const std::string& table) const = 0;
  // The tables made straight through the connection, in the order they were made.
  virtual std::vector<std::string> UnregisteredTables(Database& db) const = 0;
  // Every table and view of the geodatabase, the engine's and the workspace's own included
  // (not an extension's), as a data source lists them.
  virtual std::vector<std::string> TablesAndViews(Database& db) const = 0;
  // The SELECT a view stores (any letter case of its name); "" for a table or an unknown name.
  virtual std::string ViewQuery(Database& db, const std::string& view) const = 0;
  // Whether the engine's SQL has dollar-quoted and escape strings ($$...$$, E'...'), which the
  // SQL tokenizer then reads whole (its server reading).
  virtual bool DollarQuotedStrings() const = 0;
  // A value of any kind (a default, a code, a range's end) as a metadata column keeps it, and
  // read back of the kind it was given.
  virtual com::Variant AnyValueStored(const com::Variant& value) const = 0;
  virtual com::Variant AnyValueRead(const Statement& s, int column) const = 0;
  // The id of a coordinate system without a code (`wkt`, and `projText` as PROJ writes it) in
  // the engine's own catalog of systems, where other programs look up a layer's: PostGIS's
  // spatial_ref_sys, entered there when new, numbered where no code reaches, one id for one
  // definition. 0 where the engine keeps no such catalog (a file) or may not enter it there.
  virtual int32_t CatalogSrsId(Database& db, const std::string& wkt,
                               const std::string& projText) const = 0;
  // Where CatalogSrsId's ids begin: a geodatabase numbers its own systems below them.
  virtual int32_t FirstCatalogSrsId() const = 0;

  // The tables other components keep beside the workspace's (schematic datasets) are written
  // once for both: these are the words of their CREATE TABLE statements that differ.
  // A key the engine gives each new row, which an INSERT returns with RETURNING.
  virtual std::string GeneratedKeyColumn() const = 0;
  virtual std::string BytesColumn() const = 0;
  // The collation (after COLLATE) that compares names in any letter case.
  virtual std::string NoCaseCollation() const = 0;
  // Whether the connection may write the table: false where the file is write-protected or the
  // connection may only query, or where the server takes no writes or the login may not update
  // the table.
  virtual bool MayWrite(Database& db, const std::string& table) const = 0;
};

const SchemaDialect& GeoPackageDialect();
const SchemaDialect& PostgisDialect();

}  // namespace gdb
