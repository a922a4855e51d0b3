// GeoPackageContents: the rows of gpkg_contents, gpkg_geometry_columns and
// gpkg_spatial_ref_sys that make a table or view a layer of GIS tools.
#include "gdb/GeoPackageContents.h"

#include <algorithm>

#include "com/Bstr.h"
#include "gdb/Database.h"
#include "gdb/SchemaDialect.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"

namespace gdb {

// Gives the id that a layer's rows carry in their srs_id columns, and adds the matching
// gpkg_spatial_ref_sys row when there is none yet. The order of the cases matters: a reference
// without well-known text gives -1, a positive factory code is its own id, and the rest is matched
// by definition before a new id is made.
int32_t SrsIdOf(Database& db, ISpatialReference* reference) {
  if (!reference) return -1;
  int32_t code = 0;
  reference->FactoryCode(&code);
  std::string wkt = geometry::ToWellKnownText(reference);
  if (wkt.empty()) return -1;  // unknown coordinate system: undefined cartesian
  if (code > 0) {
    // The lookup is by id alone, so a code that is already listed keeps the name and definition it
    // has, and the insert cannot collide with it.
    Statement known = db.Prepare("SELECT 1 FROM gpkg_spatial_ref_sys WHERE srs_id = ?");
    known.Bind(1, com::Variant(code));
    if (!known.Step()) {
      com::Bstr name;
      reference->Name(&name);
      db.Run("INSERT INTO gpkg_spatial_ref_sys VALUES (?, ?, 'EPSG', ?, ?, '')",
             {com::Variant(name.str()), com::Variant(code), com::Variant(code), com::Variant(wkt)});
    }
    return code;
  }
  // A system defined here: the same definition shares one entry.
  Statement same = db.Prepare(
      "SELECT srs_id FROM gpkg_spatial_ref_sys WHERE organization = 'NONE' AND definition = ? AND "
      "srs_id >= 100000");
  same.Bind(1, com::Variant(wkt));
  if (same.Step()) return static_cast<int32_t>(same.Int64(0));
  // Where the engine has a catalog of systems that GIS programs read, the layer's id is its.
  const SchemaDialect& dialect = db.Dialect();
  // A result of 0 means that the engine's catalog offers no id, and the block below then makes
  // one.
  int32_t id = dialect.CatalogSrsId(db, wkt, geometry::ToProjString(reference));
  if (!id) {
    // Ids made here start at 100000 and stay apart from the catalog's range, which the WHERE
    // clause leaves out of the maximum. With 4326 as the highest id, 4327 is lifted to 100000;
    // with 100002 as the highest, the result is 100003. An empty table gives 0, which is lifted
    // too.
    Statement next = db.Prepare(
        "SELECT COALESCE(MAX(srs_id) + 1, 0) FROM gpkg_spatial_ref_sys WHERE srs_id < ?");
    next.Bind(1, com::Variant(dialect.FirstCatalogSrsId()));
    next.Step();
    id = std::max<int32_t>(100000, static_cast<int32_t>(next.Int64(0)));
  }
  com::Bstr name;
  reference->Name(&name);
  db.Run("INSERT INTO gpkg_spatial_ref_sys VALUES (?, ?, 'NONE', ?, ?, '')",
         {com::Variant(name.str()), com::Variant(id), com::Variant(id), com::Variant(wkt)});
  return id;
}

// Call this with an id from SrsIdOf, so that the reference system's row exists before the layer
// names it. The contents row goes in first because the GeoPackage schema lets
// gpkg_geometry_columns refer to it by table name.
void RegisterFeatureContents(Database& db, const std::string& table,
                             const std::string& geometryColumn, const std::string& geometryTypeName,
                             int32_t srsId, bool hasZ) {
  db.Run(
      "INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES (?, "
      "'features', ?, ?)",
      {com::Variant(table), com::Variant(table), com::Variant(srsId)});
  // The z column gets 1 or 0 from hasZ; the final 0 is the m column, so layers are registered as
  // having no M values.
  db.Run("INSERT INTO gpkg_geometry_columns VALUES (?, ?, ?, ?, ?, 0)",
         {com::Variant(table), com::Variant(geometryColumn), com::Variant(geometryTypeName),
          com::Variant(srsId), com::Variant(static_cast<int32_t>(hasZ))});
}

void RegisterAttributeContents(Database& db, const std::string& table) {
  db.Run(
      "INSERT INTO gpkg_contents (table_name, data_type, identifier) VALUES (?, 'attributes', "
      "?)",
      {com::Variant(table), com::Variant(table)});
}

// Creates the R-tree, the triggers that keep it in step with the table, and the entries for rows
// already there. The table's id column must be called fid, since the SQL names it literally, and
// the connection must offer the ST_ functions both now and whenever a later write fires a trigger.
// Call it once for a column: the extension row tolerates a repeat, but CREATE VIRTUAL TABLE does
// not.
void AddSpatialIndex(Database& db, const std::string& table, const std::string& geometryColumn) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS gpkg_extensions (table_name TEXT, column_name TEXT,"
      " extension_name TEXT NOT NULL, definition TEXT NOT NULL, scope TEXT NOT NULL,"
      " CONSTRAINT ge_tce UNIQUE (table_name, column_name, extension_name))");
  db.Run(
      "INSERT OR IGNORE INTO gpkg_extensions VALUES (?, ?, 'gpkg_rtree_index',"
      " 'http://www.geopackage.org/spec120/#extension_rtree', 'write-only')",
      {com::Variant(table), com::Variant(geometryColumn)});
  // The names the extension gives: rtree_<table>_<column>, its triggers after it.
  const std::string index = "rtree_" + table + "_" + geometryColumn;
  const std::string r = Database::QuoteIdentifier(index);
  const std::string t = Database::QuoteIdentifier(table);
  const std::string c = Database::QuoteIdentifier(geometryColumn);
  auto trigger = [&](const char* suffix) { return Database::QuoteIdentifier(index + suffix); };
  const std::string bounds = "ST_MinX(NEW." + c + "), ST_MaxX(NEW." + c + "), ST_MinY(NEW." + c +
                             "), ST_MaxY(NEW." + c + ")";
  // This condition and the next are exact opposites, so an update fires either the trigger that
  // stores bounds or the one that removes them.
  const std::string present = "(NEW." + c + " NOT NULL AND NOT ST_IsEmpty(NEW." + c + "))";
  const std::string absent = "(NEW." + c + " IS NULL OR ST_IsEmpty(NEW." + c + "))";
  // OR REPLACE lets the same statement serve inserts and updates: an entry with that fid is
  // overwritten.
  const std::string insert = "INSERT OR REPLACE INTO " + r + " VALUES (NEW.fid, " + bounds + ");";
  // The update triggers split on whether fid changed and whether a shape is present. If fid goes
  // from 5 to 9 with a shape, _update3 removes entry 5 and writes entry 9; without one, _update4
  // removes both. These two watch the whole row, as a change of fid need not touch the geometry
  // column.
  db.Execute("CREATE VIRTUAL TABLE " + r + " USING rtree(id, minx, maxx, miny, maxy);" +
             "CREATE TRIGGER " + trigger("_insert") + " AFTER INSERT ON " + t + " WHEN " + present +
             " BEGIN " + insert + " END;" + "CREATE TRIGGER " + trigger("_update1") +
             " AFTER UPDATE OF " + c + " ON " + t + " WHEN OLD.fid = NEW.fid AND " + present +
             " BEGIN " + insert + " END;" + "CREATE TRIGGER " + trigger("_update2") +
             " AFTER UPDATE OF " + c + " ON " + t + " WHEN OLD.fid = NEW.fid AND " + absent +
             " BEGIN DELETE FROM " + r + " WHERE id = OLD.fid; END;" + "CREATE TRIGGER " +
             trigger("_update3") + " AFTER UPDATE ON " + t + " WHEN OLD.fid != NEW.fid AND " +
             present + " BEGIN DELETE FROM " + r + " WHERE id = OLD.fid; " + insert + " END;" +
             "CREATE TRIGGER " + trigger("_update4") + " AFTER UPDATE ON " + t +
             " WHEN OLD.fid != NEW.fid AND " + absent + " BEGIN DELETE FROM " + r +
             " WHERE id IN (OLD.fid, NEW.fid); END;" + "CREATE TRIGGER " + trigger("_delete") +
             " AFTER DELETE ON " + t + " WHEN OLD." + c + " NOT NULL BEGIN DELETE FROM " + r +
             " WHERE id = OLD.fid; END;" + "INSERT INTO " + r + " SELECT fid, ST_MinX(" + c +
             "), ST_MaxX(" + c + "), ST_MinY(" + c + "), ST_MaxY(" + c + ") FROM " + t + " WHERE " +
             c + " NOT NULL AND NOT ST_IsEmpty(" + c + ")");
}

}  // namespace gdb
