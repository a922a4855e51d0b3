// GeoPackageSchema: GeoPackage 1.3 core tables plus the workspace's own, on both engines:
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
#include "gdb/SchemaDialect.h"

namespace gdb {

namespace {
constexpr const char* kStandardSpatialReferencesSql = R"sql(
INSERT INTO gpkg_spatial_ref_sys VALUES
  ('Undefined cartesian SRS', -1, 'NONE', -1, 'undefined', 'undefined cartesian coordinate reference system'),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', 'undefined geographic coordinate reference system'),
  ('WGS 84 geodetic', 4326, 'EPSG', 4326,
   'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]]',
   'longitude/latitude coordinates in decimal degrees on the WGS 84 spheroid')
  ON CONFLICT DO NOTHING
)sql";

// Every metadata table, as each engine's dialect makes them.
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
    // Connections making the geodatabase at once take turns: each after the first finds it made.
    database.Dialect().TakeTurnMaking(database, "geodatabase");
    if (MissingGeoPackageTable(database).empty()) return;
    database.Dialect().CreateMetadataTables(database);
    database.Execute(kStandardSpatialReferencesSql);
  });
}

}  // namespace gdb
