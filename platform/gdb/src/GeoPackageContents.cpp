// GeoPackageContents: the rows of gpkg_contents, gpkg_geometry_columns and
// gpkg_spatial_ref_sys that make a table or view a layer of GIS tools.
#include "gdb/GeoPackageContents.h"

#include "com/Bstr.h"
#include "gdb/Database.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"

namespace gdb {

// Finds the row of gpkg_spatial_ref_sys for a reference, adding it if needed, and returns its id
// for use as srs_id. No reference, or one without a text form, gives -1 and writes nothing.
int32_t SrsIdOf(Database& db, ISpatialReference* reference) {
  if (!reference) return -1;
  int32_t code = 0;
  reference->FactoryCode(&code);
  std::string wkt = geometry::ToWellKnownText(reference);
  if (wkt.empty()) return -1;  // unknown coordinate system: undefined cartesian
  if (code > 0) {
    // A code already in the table is used as it stands: its stored definition is neither compared
    // nor replaced.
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
  // Own ids start at 100000 and go on from the largest in use: with 4326 as the highest the result
  // is 100000, with 100000 it is 100001.
  Statement next =
      db.Prepare("SELECT MAX(100000, COALESCE(MAX(srs_id) + 1, 0)) FROM gpkg_spatial_ref_sys");
  next.Step();
  int32_t id = static_cast<int32_t>(next.Int64(0));
  com::Bstr name;
  reference->Name(&name);
  db.Run("INSERT INTO gpkg_spatial_ref_sys VALUES (?, ?, 'NONE', ?, ?, '')",
         {com::Variant(name.str()), com::Variant(id), com::Variant(id), com::Variant(wkt)});
  return id;
}

// Writes both rows that a layer needs, with the same srsId in each; that id should come from
// SrsIdOf so that its row exists. The table name also serves as the identifier.
void RegisterFeatureContents(Database& db, const std::string& table,
                             const std::string& geometryColumn, const std::string& geometryTypeName,
                             int32_t srsId, bool hasZ) {
  db.Run(
      "INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES (?, "
      "'features', ?, ?)",
      {com::Variant(table), com::Variant(table), com::Variant(srsId)});
  // The last two values are the z and m flags: z is 1 when hasZ is set, otherwise 0 for not
  // allowed, and m is always 0.
  db.Run("INSERT INTO gpkg_geometry_columns VALUES (?, ?, ?, ?, ?, 0)",
         {com::Variant(table), com::Variant(geometryColumn), com::Variant(geometryTypeName),
          com::Variant(srsId), com::Variant(static_cast<int32_t>(hasZ))});
}

// A table without geometry gets no srs_id and no row in gpkg_geometry_columns.
void RegisterAttributeContents(Database& db, const std::string& table) {
  db.Run(
      "INSERT INTO gpkg_contents (table_name, data_type, identifier) VALUES (?, 'attributes', "
      "?)",
      {com::Variant(table), com::Variant(table)});
}

}  // namespace gdb
