// TableLayout: what differs between a geodatabase's engines for tables a caller lays out through
// the connection itself (the survey core's datasets), as its dialect answers it: a file keeps
// SQLite's words and devices, a server PostgreSQL's. The caller writes its tables once for both
// and never asks which engine it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdb {

class Database;

enum class LayoutColumn : uint8_t {
  kCountedKey,  // a key the engine numbers for each new row
  kObjectId,    // a key the caller numbers, its sequence in SequenceTable
  kSmallInteger,
  kInteger,
  kDouble,
  kText,
  kDateTime,  // written and read as GeoPackage DATETIME text
  kAnyValue,  // numbers and texts of any kind, read back as the bound kind gives them
};

// What a large write into a file holds still and makes again as it ends, in the engine's words
// (TableLayout::LargeWrite): a server keeps its indexes live and has none.
class LargeWriteDevices {
 public:
  virtual ~LargeWriteDevices() = default;

  // The statement that makes the index `name` (this exact name) again; "" where there is none.
  virtual std::string IndexStatement(Database& db, const std::string& name) const = 0;
  // The triggers on `table` whose names begin with `namePrefix`, each with the statement that
  // makes it again.
  virtual std::vector<std::pair<std::string, std::string>> TableTriggers(
      Database& db, const std::string& table, const std::string& namePrefix) const = 0;
  // Sizes the connection's page cache, which holds the pages a large write spills, to `kib` KiB.
  virtual void SizePageCache(Database& db, int kib) const = 0;
  // The bytes of a node of the layer's R-tree `index` (GeoPackage's rtree_<table>_<column>), as
  // its root holds them; 0 where the layer has no such index.
  virtual size_t RTreeNodeSize(Database& db, const std::string& index) const = 0;
};

class TableLayout {
 public:
  virtual ~TableLayout() = default;

  // A column's type in CREATE TABLE; "" for a column SQLite leaves untyped.
  virtual std::string TypeOf(LayoutColumn kind) const = 0;
  // A geometry column's type: GeoPackage's type name ("POINT"), or typed with Z and SRID.
  virtual std::string GeometryType(const std::string& typeName, bool hasZ, int32_t srsId) const = 0;
  // What follows the definition of a table keyed by its primary key alone (" WITHOUT ROWID").
  virtual std::string KeyedTableOptions() const = 0;
  // Makes what tables of this layout need beside them, keeping what is there.
  virtual void EnsureLayoutObjects(Database& db) const = 0;
  // The table of the named sequences of kObjectId keys (name, seq).
  virtual std::string SequenceTable() const = 0;
  // Reserves `count` keys one after another above every named sequence, and sets each to the
  // last: the first. A file takes them in the caller's transaction, its one writer; a server in a
  // short transaction of its own, so that writers at once never wait on each other's sequences
  // until they save (the keys of a writer that gives up stay unused).
  virtual int64_t ReserveKeys(Database& db, const std::vector<std::string>& names,
                              int64_t count) const = 0;
  // Lets the 2-D layer `table` take Z: its geometry column `column` of GeoPackage type
  // `typeName` is declared with optional Z (GeoPackage's z = 2), and on a server typed with Z, its
  // shapes given a Z that is not a number.
  virtual void GiveLayerZ(Database& db, const std::string& table, const std::string& column,
                          const std::string& typeName) const = 0;
  // Gives a layer's geometry column its spatial index: the GeoPackage R-tree with the triggers
  // that keep it, or a GiST index.
  virtual void IndexLayer(Database& db, const std::string& table,
                          const std::string& column) const = 0;
  // The shape column as a query reads it: GeoPackage binary on both.
  virtual std::string ShapeRead(const std::string& quotedColumn) const = 0;
  // The value expression a layer's geometry, `value` in GeoPackage binary without an envelope, is
  // written through; where `hasZ`, a point without Z is kept with a Z that is not a number.
  virtual std::string LayerGeometryWritten(const std::string& value, bool hasZ) const = 0;
  // `value` (a bound parameter or a column of VALUES rows) as a column of `kind` holds it.
  virtual std::string ValueAs(const std::string& value, LayoutColumn kind) const = 0;
  // Whether a column of kDouble holds a number in this row.
  virtual std::string HoldsNumber(const std::string& quotedColumn) const = 0;
  // The conflict clause after INSERT or UPDATE that keeps no statement journal (" OR FAIL").
  virtual std::string FailOnConflict() const = 0;
  // Makes a row trigger, and on a server the function it runs, both named `name`: after
  // `event` ("INSERT", "UPDATE OF fid", "DELETE") on each row of `table` it runs `body`, SQL
  // statements each ending in ";" that name the row NEW or OLD, where the SQL condition `when`
  // holds ("" for every row). `name` and `table` are quoted here; `when` and `body` quote their
  // own names.
  virtual void CreateRowTrigger(Database& db, const std::string& name, const std::string& table,
                                const std::string& event, const std::string& when,
                                const std::string& body) const = 0;
  // Takes away a trigger CreateRowTrigger made on `table`, and on a server its function.
  virtual void DropRowTrigger(Database& db, const std::string& name,
                              const std::string& table) const = 0;
  // The statement of a trigger's body that refuses its row, taking back the statement that wrote
  // it, with `message` (the caller's own text, without quotes).
  virtual std::string RefuseRow(const std::string& message) const = 0;
  // What a large write may hold of its tables (R-trees, triggers and indexes), with the page
  // cache sized and the file written back as it goes; null where the engine keeps its indexes
  // live (a server).
  virtual const LargeWriteDevices* LargeWrite() const = 0;
  // The exact name of a table by any letter case; "" when there is none.
  virtual std::string FindTable(Database& db, const std::string& name) const = 0;
  // Inside the caller's transaction, waits while another connection's transaction makes `what`
  // (a name of the caller's choosing) in this geodatabase, until that one ends: makers at once
  // take turns, and each finds what those before it made. A file has one writer at a time, so
  // nothing to wait for; a server's wait ends at the connection's lock wait limit (0x8004110F).
  virtual void TakeTurnMaking(Database& db, const std::string& what) const = 0;
  // Why tables named after `name` (it, "_" and more) cannot be made, where a taken name is not
  // the reason: `name` is one of the engine's own, or a table there differs from them only in
  // letter case where the engine takes such names for one. "" for neither (a server's quoted
  // names keep their case).
  virtual std::string TableNamesRefusal(Database& db, const std::string& name) const = 0;
  // Whether an index of this exact name is there: asked before making one, as making it when it
  // is there still locks a server's table against writers until the transaction ends.
  virtual bool IndexExists(Database& db, const std::string& name) const = 0;
  // The longest name, in bytes, the engine keeps as it is given (a table's, column's, index's,
  // trigger's, schema's): a PostgreSQL server cuts a longer one to 63 bytes (NAMEDATALEN - 1).
  // 0 where names are kept whole at any length (a file).
  virtual size_t LongestName() const = 0;
};

const TableLayout& LayoutOf(const Database& db);

// Refuses with kInvalidName, before anything is made, a name the engine would cut: `name` itself,
// or the longest name the caller makes of it (`name` followed by `longestSuffix`). The message
// says what the name is for (`what`: "schema", "field", "survey dataset"), the name and the limit.
void RequireWholeName(const TableLayout& layout, const std::string& what, const std::string& name,
                      std::string_view longestSuffix = {});

}  // namespace gdb
