// The geodatabase's layout in a GeoPackage file: SQLite's types, R-tree spatial indexes kept by
// the survey tables, row ids as object ids.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "database/ErrorSources.h"
#include "database/KeySequences.h"
#include "database/SqlTokens.h"
#include "database/TableSchema.h"
#include "gdb/Database.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/SchemaDialect.h"
#include "geometry/GeoPackageBinary.h"
#include "sqlite/GeoPackageLargeWrite.h"
#include "win/Text.h"

namespace gdb {

namespace {
// access() lets root write any file: the permission bits say whether the file is meant to be
// written.
bool FileWritable(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  // Both tests are needed. For root, access() accepts a file of mode 0444, which the bits refuse;
  // for others, a write bit may belong to another user, which access() finds out. A file that
  // cannot be looked up counts as not writable.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

// Keeps no data of its own: what depends on the file is read from the Database handed in, so one
// const object can serve all databases. Column types come in separate vocabularies, ColumnType for
// a table's fields and TypeOf and MetadataType for layout columns, and the same kind can have a
// different word in each.
class GeoPackageFileDialect final : public SchemaDialect {
 public:
  void CreateEngineObjects(Database& db) const override {
    // The header is written only while gpkg_contents is missing, so this must run before that
    // table is made. A file that already has the table keeps its header values.
    if (!db.TableExists("gpkg_contents")) {
      // 'GPKG' in the header marks the file as a GeoPackage.
      db.Execute("PRAGMA application_id = 1196444487; PRAGMA user_version = 10300");
    }
  }
  // The GeoPackage standard's words, where they differ from the survey tables'.
  std::string MetadataType(LayoutColumn kind) const override {
    // Only the differing kinds are listed; the rest fall to TypeOf. An any-value column, for
    // example, is BLOB here but has no declared type there.
    switch (kind) {
      case LayoutColumn::kSmallInteger:
        return "TINYINT";
      case LayoutColumn::kDouble:
        return "DOUBLE";
      case LayoutColumn::kAnyValue:
        return "BLOB";
      default:
        return TypeOf(kind);
    }
  }
  // SQLite's 'now' is UTC, which the Z states, and %f writes the seconds with three decimals.
  std::string CurrentTime() const override { return "strftime('%Y-%m-%dT%H:%M:%fZ','now')"; }
  std::string MadeOrderColumn() const override { return {}; }

  std::string ColumnType(const FieldInfo& f, const TableSchema& schema) const override {
    switch (f.type) {
      case kFieldSmallInteger:
        return "SMALLINT";
      case kFieldInteger:
        return "MEDIUMINT";
      case kFieldSingle:
        return "FLOAT";
      case kFieldDouble:
        return "DOUBLE";
      case kFieldString:
        // A length of 40 gives "TEXT(40)". SQLite does not enforce the length; it only records it
        // in the declaration.
        return f.length > 0 ? "TEXT(" + std::to_string(f.length) + ")" : "TEXT";
      case kFieldDate:
        return "DATETIME";
      case kFieldOID:
        // INTEGER PRIMARY KEY makes the column the row id itself, and AUTOINCREMENT keeps SQLite
        // from giving a deleted row's id to a new row.
        return "INTEGER PRIMARY KEY AUTOINCREMENT";
      case kFieldGeometry:
        return geometry::GeoPackageTypeName(schema.shapeType);
      default:
        return "BLOB";
    }
  }

  // Feature classes of the workspace have no R-tree: their readers scan them.
  void IndexShape(Database&, const TableSchema&) const override {}

  // Geometry is stored in the form it is exchanged in, so reading and writing need no SQL function
  // around the column or value.
  std::string ShapeRead(const std::string& quotedColumn) const override { return quotedColumn; }
  std::string LayerGeometryWritten(const std::string& value, bool) const override { return value; }
  std::string ShapeWritten(const TableSchema&) const override { return "?"; }
  std::string NewObjectId(const TableSchema&) const override { return {}; }
  std::string ReturnedObjectId(const TableSchema&) const override { return {}; }
  // One writer at a time: the ids above those taken.
  int64_t ReservedObjectId(Database& db, const TableSchema& schema,
                           int64_t previous) const override {
    // Only the first id of a run asks the table. With 41 as the highest, a `previous` of 0 gives
    // 42, and passing 42 back gives 43 without a query. In an empty table MAX is NULL, which
    // COALESCE turns into 0, so the ids begin at 1.
    if (previous > 0) return previous + 1;
    Statement s = db.Prepare("SELECT COALESCE(MAX(" + Database::QuoteIdentifier(schema.oidField) +
                             "), 0) + 1 FROM " + Database::QuoteIdentifier(schema.name));
    s.Step();
    return s.Int64(0);
  }

  void GiveLayerZ(Database& db, const std::string& table, const std::string&,
                  const std::string&) const override {
    // In the GeoPackage standard z is 0 for prohibited, 1 for mandatory and 2 for optional. Only 0
    // is changed, so a layer that demands z keeps demanding it.
    db.Run("UPDATE gpkg_geometry_columns SET z = 2 WHERE table_name = ? AND z = 0",
           {com::Variant(table)});
  }

  size_t LongestName() const override { return 0; }

  bool IndexExists(Database& db, const std::string& name) const override {
    Statement s = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    s.Bind(1, com::Variant(name));
    return s.Step();
  }

  // Ignores the case of ASCII letters and returns the name as the file spells it: asking for
  // "PARCELS" can give "Parcels". Empty when there is no such table.
  std::string FindTable(Database& db, const std::string& name) const override {
    Statement exists = db.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    exists.Bind(1, com::Variant(name));
    return exists.Step() ? exists.Text(0) : std::string();
  }

  void TakeTurnMaking(Database&, const std::string&) const override {}

  std::string TableNamesRefusal(Database& db, const std::string& name) const override {
    if (name.size() >= 7 && win::EqualsNoCase(name.substr(0, 7), "sqlite_"))
      return "names starting with \"sqlite_\" are SQLite's own";
    // Looks for an object whose name begins with this name and "_" but in other letter case:
    // "Parcels" is refused if "parcels_history" exists, and allowed beside "Parcels_history".
    // substr is used instead of LIKE because "_" and "%" in the name would act as wildcards there.
    Statement held = db.Prepare(
        "SELECT name FROM sqlite_master WHERE substr(name, 1, length(?1) + 1) = ?1 || '_' COLLATE "
        "NOCASE AND substr(name, 1, length(?1)) <> ?1 ORDER BY name LIMIT 1");
    held.BindText(1, name);
    if (held.Step())
      return "the geodatabase holds '" + held.Text(0) +
             "', and names that differ only in letter case are one name to it";
    return {};
  }

  std::vector<CatalogColumn> TableColumns(Database& db, const std::string& table) const override {
    std::vector<CatalogColumn> columns;
    // `pk` is the column's place in the primary key, from 1, or 0 outside it. In a key of several
    // columns only the first is therefore marked. An unknown table gives no rows and an empty
    // list.
    Statement s = db.Prepare("SELECT name, type, pk FROM pragma_table_info(?)");
    s.Bind(1, com::Variant(table));
    while (s.Step()) columns.push_back({s.Text(0), s.Text(1), s.Int64(2) == 1});
    return columns;
  }

  std::vector<std::string> UnregisteredTables(Database& db) const override {
    std::vector<std::string> tables;
    // "_" matches any character in LIKE, so it is escaped; otherwise a user's table "gdbxroads"
    // would be left out as if it began with "gdb_".
    Statement s = db.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' AND name NOT LIKE 'gpkg\\_%' ESCAPE '\\' AND name NOT LIKE 'gdb\\_%' "
        "ESCAPE '\\' AND name NOT LIKE 'rtree\\_%' ESCAPE '\\' AND name NOT IN "
        "(SELECT name FROM gdb_items) ORDER BY rowid");
    while (s.Step()) tables.push_back(s.Text(0));
    return tables;
  }

  std::vector<std::string> TablesAndViews(Database& db) const override {
    std::vector<std::string> names;
    // Nothing is filtered here, unlike in UnregisteredTables: the system and layout tables are in
    // the list too.
    Statement s = db.Prepare("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
    while (s.Step()) names.push_back(s.Text(0));
    return names;
  }

  // What follows the AS of the stored "CREATE VIEW name AS ...".
  std::string ViewQuery(Database& db, const std::string& view) const override {
    Statement s =
        db.Prepare("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
    s.Bind(1, com::Variant(view));
    if (!s.Step()) return {};
    const std::string sql = s.Text(0);
    // Tokens are searched so that letters "as" within a name do not count. The first AS ends the
    // head: "CREATE VIEW v AS SELECT a AS b FROM t" gives "SELECT a AS b FROM t". If no AS is
    // found, or nothing follows it, the stored text is returned whole.
    const std::vector<SqlToken> tokens = SqlTokens(sql);
    auto as = std::find_if(tokens.begin(), tokens.end(),
                           [](const SqlToken& t) { return IsSqlWord(t, "AS"); });
    return as == tokens.end() || as + 1 == tokens.end() ? sql : sql.substr((as + 1)->at);
  }

  bool DollarQuotedStrings() const override { return false; }

  std::string TypeOf(LayoutColumn kind) const override {
    switch (kind) {
      case LayoutColumn::kCountedKey:
      case LayoutColumn::kObjectId:
        return "INTEGER PRIMARY KEY AUTOINCREMENT";
      case LayoutColumn::kSmallInteger:
        return "SMALLINT";
      case LayoutColumn::kInteger:
        return "INTEGER";
      case LayoutColumn::kDouble:
        return "REAL";
      case LayoutColumn::kText:
        return "TEXT";
      case LayoutColumn::kDateTime:
        return "DATETIME";
      // A column declared without a type has no conversion in SQLite, so it keeps numbers, text
      // and bytes as they were given.
      default:
        return "";
    }
  }
  std::string GeometryType(const std::string& typeName, bool, int32_t) const override {
    return typeName;
  }
  // Stores the rows in the primary key itself. SQLite refuses this for a table without a declared
  // primary key or with AUTOINCREMENT, so it suits tables with keys of their own only.
  std::string KeyedTableOptions() const override { return " WITHOUT ROWID"; }
  void EnsureLayoutObjects(Database&) const override {}
  std::string SequenceTable() const override { return "sqlite_sequence"; }
  int64_t ReserveKeys(Database& db, const std::vector<std::string>& names,
                      int64_t count) const override {
    // The keys are reserved in the table from which SQLite itself counts AUTOINCREMENT ids. SQLite
    // creates that table with the first AUTOINCREMENT table, so one must exist before this is
    // called.
    return ReserveKeysIn(db, SequenceTable(), names, count, "").first;
  }
  void IndexLayer(Database& db, const std::string& table,
                  const std::string& column) const override {
    AddSpatialIndex(db, table, column);
  }
  // SQLite converts a value to its column's affinity as it stores it.
  std::string ValueAs(const std::string& value, LayoutColumn) const override { return value; }
  std::string HoldsNumber(const std::string& quotedColumn) const override {
    // Tests the kind of the stored value, not the declared type: a null, text or bytes in the
    // column gives false.
    return "typeof(" + quotedColumn + ") IN ('real', 'integer')";
  }
  // FAIL stops at the conflicting row but keeps the rows the statement has already changed, where
  // SQLite's default, ABORT, would undo them. The leading space lets it follow the verb directly.
  std::string FailOnConflict() const override { return " OR FAIL"; }
  void CreateRowTrigger(Database& db, const std::string& name, const std::string& table,
                        const std::string& event, const std::string& when,
                        const std::string& body) const override {
    // The names are quoted here, but event, condition and body go in as written. END follows the
    // body directly, so the body's last statement must bring its own ";", as RefuseRow's does.
    db.Execute("CREATE TRIGGER " + Database::QuoteIdentifier(name) + " AFTER " + event + " ON " +
               Database::QuoteIdentifier(table) + (when.empty() ? "" : " WHEN " + when) +
               " BEGIN " + body + " END;");
  }
  void DropRowTrigger(Database& db, const std::string& name, const std::string&) const override {
    // Trigger names are unique across the whole file, so the table's name is not needed to find
    // one.
    db.Execute("DROP TRIGGER IF EXISTS " + Database::QuoteIdentifier(name));
  }
  std::string RefuseRow(const std::string& message) const override {
    // RAISE works only inside a trigger, and ABORT undoes the whole statement that fired it. The
    // message is put between quotes unchanged, so a single quote within it must arrive doubled.
    return "SELECT RAISE(ABORT, '" + message + "');";
  }
  const LargeWriteDevices* LargeWrite() const override { return &GeoPackageLargeWrite(); }

  // SQLite keeps each value's own kind.
  com::Variant AnyValueStored(const com::Variant& value) const override { return value; }
  com::Variant AnyValueRead(const Statement& s, int column) const override {
    return s.Value(column);
  }
  // Other programs read a file's systems from its gpkg_spatial_ref_sys alone.
  int32_t CatalogSrsId(Database&, const std::string&, const std::string&) const override {
    return 0;
  }
  int32_t FirstCatalogSrsId() const override { return INT32_MAX; }

  // Without AUTOINCREMENT, unlike the object ids: SQLite picks one above the highest id present
  // and keeps no counter for the table.
  std::string GeneratedKeyColumn() const override { return "INTEGER PRIMARY KEY"; }
  std::string BytesColumn() const override { return "BLOB"; }
  std::string NoCaseCollation() const override { return "NOCASE"; }

  bool MayWrite(Database& db, const std::string&) const override {
    Statement queryOnly = db.Prepare("PRAGMA query_only");
    // The connection can refuse writes even where the file allows them, so query_only is asked
    // first and the file's permissions second; both must allow writing.
    return !(queryOnly.Step() && queryOnly.Int64(0) != 0) && FileWritable(db.Path());
  }
};
}  // namespace

const SchemaDialect& GeoPackageDialect() {
  // Built at the first call and kept to the program's end, so callers can hold on to the
  // reference.
  static const GeoPackageFileDialect dialect;
  return dialect;
}

}  // namespace gdb
