// GeoPackageSchema: GeoPackage 1.3 core tables plus the workspace's own:
//   gdb_items    one row per dataset: kind, object class id, owning feature
//                dataset, alias, shape field, versioned flag
//   gdb_fields   the field properties SQLite cannot hold (type code, length,
//                nullability as declared, alias, domain), in field order
//   gdb_domains  attribute domains; coded values in gdb_coded_values
//   gdb_feature_types the feature type of feature classes other than simple ones
//   gdb_network_classes the feature classes of geometric networks, in order
//   gdb_point_ids the point IDs of point-ID-aware shapes, by class and object id
#include "GeoPackageSchema.h"

#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace gdb {

namespace {
constexpr const char* kGeoPackageSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS gpkg_spatial_ref_sys (
  srs_name TEXT NOT NULL,
  srs_id INTEGER PRIMARY KEY,
  organization TEXT NOT NULL,
  organization_coordsys_id INTEGER NOT NULL,
  definition TEXT NOT NULL,
  description TEXT);
INSERT OR IGNORE INTO gpkg_spatial_ref_sys VALUES
  ('Undefined cartesian SRS', -1, 'NONE', -1, 'undefined', 'undefined cartesian coordinate reference system'),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', 'undefined geographic coordinate reference system'),
  ('WGS 84 geodetic', 4326, 'EPSG', 4326,
   'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]]',
   'longitude/latitude coordinates in decimal degrees on the WGS 84 spheroid');
CREATE TABLE IF NOT EXISTS gpkg_contents (
  table_name TEXT NOT NULL PRIMARY KEY,
  data_type TEXT NOT NULL,
  identifier TEXT UNIQUE,
  description TEXT DEFAULT '',
  last_change DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y DOUBLE,
  srs_id INTEGER,
  CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id));
CREATE TABLE IF NOT EXISTS gpkg_geometry_columns (
  table_name TEXT NOT NULL,
  column_name TEXT NOT NULL,
  geometry_type_name TEXT NOT NULL,
  srs_id INTEGER NOT NULL,
  z TINYINT NOT NULL,
  m TINYINT NOT NULL,
  CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name),
  CONSTRAINT uk_gc_table_name UNIQUE (table_name),
  CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name),
  CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id));
CREATE TABLE IF NOT EXISTS gdb_items (
  name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  kind INTEGER NOT NULL,
  object_class_id INTEGER,
  feature_dataset TEXT COLLATE NOCASE,
  alias TEXT,
  shape_field TEXT,
  shape_type INTEGER,
  srs_id INTEGER,
  spatial_reference BLOB,
  versioned INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS gdb_feature_types (
  table_name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  feature_type INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gdb_network_classes (
  network TEXT NOT NULL COLLATE NOCASE,
  position INTEGER NOT NULL,
  class_name TEXT NOT NULL COLLATE NOCASE,
  PRIMARY KEY (network, position));
CREATE TABLE IF NOT EXISTS gdb_fields (
  table_name TEXT NOT NULL COLLATE NOCASE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  alias TEXT,
  type INTEGER NOT NULL,
  length INTEGER NOT NULL DEFAULT 0,
  nullable INTEGER NOT NULL DEFAULT 1,
  domain TEXT,
  default_value BLOB,
  PRIMARY KEY (table_name, position));
CREATE TABLE IF NOT EXISTS gdb_domains (
  name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  type INTEGER NOT NULL,
  field_type INTEGER NOT NULL,
  description TEXT,
  min_value BLOB,
  max_value BLOB);
CREATE TABLE IF NOT EXISTS gdb_coded_values (
  domain TEXT NOT NULL COLLATE NOCASE,
  position INTEGER NOT NULL,
  code BLOB,
  name TEXT,
  PRIMARY KEY (domain, position));
CREATE TABLE IF NOT EXISTS gdb_point_ids (
  table_name TEXT NOT NULL COLLATE NOCASE,
  oid INTEGER NOT NULL,
  ids TEXT NOT NULL,
  PRIMARY KEY (table_name, oid));
)sql";

// Every table the statements above make.
constexpr const char* kGeoPackageSchemaTables[] = {"gpkg_spatial_ref_sys",
                                                   "gpkg_contents",
                                                   "gpkg_geometry_columns",
                                                   "gdb_items",
                                                   "gdb_feature_types",
                                                   "gdb_network_classes",
                                                   "gdb_fields",
                                                   "gdb_domains",
                                                   "gdb_coded_values",
                                                   "gdb_point_ids"};
}  // namespace

std::string MissingGeoPackageTable(const Database& database) {
  for (const char* table : kGeoPackageSchemaTables)
    if (!database.TableExists(table)) return table;
  return {};
}

void EnsureGeoPackageSchema(Database& database) {
  if (MissingGeoPackageTable(database).empty()) return;
  InSavepoint(database, "geodatabase_schema", [&] {
    if (!database.TableExists("gpkg_contents")) {
      // 'GPKG' in the header marks the file as a GeoPackage.
      database.Execute("PRAGMA application_id = 1196444487; PRAGMA user_version = 10300");
    }
    database.Execute(kGeoPackageSchemaSql);
  });
}

}  // namespace gdb
