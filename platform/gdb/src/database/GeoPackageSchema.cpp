// GeoPackageSchema: GeoPackage 1.3 core tables plus the workspace's own, written once for both
// engines from their dialects' words:
//   gdb_items    one row per dataset: kind, object class id, owning feature
//                dataset, alias, shape field, versioned flag
//   gdb_fields   the field properties SQLite cannot hold (type code, length,
//                nullability as declared, alias, domain), in field order
//   gdb_domains  attribute domains; coded values in gdb_coded_values
//   gdb_feature_types the feature type of feature classes other than simple ones
//   gdb_network_classes the feature classes of geometric networks, in order
//   gdb_point_ids the point IDs of point-ID-aware shapes, by class and object id
#include "database/GeoPackageSchema.h"

#include <vector>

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

using K = LayoutColumn;

struct MetadataColumn {
  const char* name;
  LayoutColumn kind;
  const char* constraints = "";  // after the type, as "NOT NULL DEFAULT 0"
  bool noCase = false;           // compared in any letter case
  bool madeAtNow = false;        // the current time by default
  bool sameLine = false;         // written on the line before, as GeoPackage writes its envelope
};

struct MetadataTable {
  const char* name;
  std::vector<MetadataColumn> columns;
  std::vector<const char*> constraints = {};  // the table's own
  bool readInMadeOrder = false;               // MadeOrderColumn
};

// Every metadata table, in the order they are made.
const std::vector<MetadataTable>& MetadataTables() {
  static const auto* tables = new std::vector<MetadataTable>{
      {"gpkg_spatial_ref_sys",
       {{"srs_name", K::kText, "NOT NULL"},
        {"srs_id", K::kInteger, "PRIMARY KEY"},
        {"organization", K::kText, "NOT NULL"},
        {"organization_coordsys_id", K::kInteger, "NOT NULL"},
        {"definition", K::kText, "NOT NULL"},
        {"description", K::kText}}},
      {"gpkg_contents",
       {{"table_name", K::kText, "NOT NULL PRIMARY KEY"},
        {"data_type", K::kText, "NOT NULL"},
        {"identifier", K::kText, "UNIQUE"},
        {"description", K::kText, "DEFAULT ''"},
        {"last_change", K::kDateTime, "NOT NULL", false, true},
        {"min_x", K::kDouble},
        {"min_y", K::kDouble, "", false, false, true},
        {"max_x", K::kDouble, "", false, false, true},
        {"max_y", K::kDouble, "", false, false, true},
        {"srs_id", K::kInteger}},
       {"CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id)"}},
      {"gpkg_geometry_columns",
       {{"table_name", K::kText, "NOT NULL"},
        {"column_name", K::kText, "NOT NULL"},
        {"geometry_type_name", K::kText, "NOT NULL"},
        {"srs_id", K::kInteger, "NOT NULL"},
        {"z", K::kSmallInteger, "NOT NULL"},
        {"m", K::kSmallInteger, "NOT NULL"}},
       {"CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name)",
        "CONSTRAINT uk_gc_table_name UNIQUE (table_name)",
        "CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name)",
        "CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id)"}},
      {"gdb_items",
       {{"name", K::kText, "NOT NULL PRIMARY KEY", true},
        {"kind", K::kInteger, "NOT NULL"},
        {"object_class_id", K::kInteger},
        {"feature_dataset", K::kText, "", true},
        {"alias", K::kText},
        {"shape_field", K::kText},
        {"shape_type", K::kInteger},
        {"srs_id", K::kInteger},
        {"spatial_reference", K::kAnyValue},
        {"versioned", K::kInteger, "NOT NULL DEFAULT 0"}},
       {},
       true},
      {"gdb_feature_types",
       {{"table_name", K::kText, "NOT NULL PRIMARY KEY", true},
        {"feature_type", K::kInteger, "NOT NULL"}}},
      {"gdb_network_classes",
       {{"network", K::kText, "NOT NULL", true},
        {"position", K::kInteger, "NOT NULL"},
        {"class_name", K::kText, "NOT NULL", true}},
       {"PRIMARY KEY (network, position)"}},
      {"gdb_fields",
       {{"table_name", K::kText, "NOT NULL", true},
        {"position", K::kInteger, "NOT NULL"},
        {"name", K::kText, "NOT NULL"},
        {"alias", K::kText},
        {"type", K::kInteger, "NOT NULL"},
        {"length", K::kInteger, "NOT NULL DEFAULT 0"},
        {"nullable", K::kInteger, "NOT NULL DEFAULT 1"},
        {"domain", K::kText},
        {"default_value", K::kAnyValue}},
       {"PRIMARY KEY (table_name, position)"}},
      {"gdb_domains",
       {{"name", K::kText, "NOT NULL PRIMARY KEY", true},
        {"type", K::kInteger, "NOT NULL"},
        {"field_type", K::kInteger, "NOT NULL"},
        {"description", K::kText},
        {"min_value", K::kAnyValue},
        {"max_value", K::kAnyValue}},
       {},
       true},
      {"gdb_coded_values",
       {{"domain", K::kText, "NOT NULL", true},
        {"position", K::kInteger, "NOT NULL"},
        {"code", K::kAnyValue},
        {"name", K::kText}},
       {"PRIMARY KEY (domain, position)"}},
      {"gdb_point_ids",
       {{"table_name", K::kText, "NOT NULL", true},
        {"oid", K::kInteger, "NOT NULL"},
        {"ids", K::kText, "NOT NULL"}},
       {"PRIMARY KEY (table_name, oid)"}},
  };
  return *tables;
}

std::string ColumnDefinition(const SchemaDialect& dialect, const MetadataColumn& column) {
  std::string text = std::string(column.name) + " " + dialect.MetadataType(column.kind);
  if (*column.constraints) text += std::string(" ") + column.constraints;
  if (column.madeAtNow) text += " DEFAULT (" + dialect.CurrentTime() + ")";
  if (column.noCase) text += " COLLATE " + dialect.NoCaseCollation();
  return text;
}

// The table's CREATE TABLE statement, one column or constraint a line.
std::string CreateTableSql(const SchemaDialect& dialect, const MetadataTable& table) {
  std::vector<std::string> lines;
  for (const MetadataColumn& column : table.columns) {
    if (column.sameLine)
      lines.back() += ", " + ColumnDefinition(dialect, column);
    else
      lines.push_back(ColumnDefinition(dialect, column));
  }
  if (table.readInMadeOrder && !dialect.MadeOrderColumn().empty())
    lines.push_back(dialect.MadeOrderColumn());
  lines.insert(lines.end(), table.constraints.begin(), table.constraints.end());
  std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " (";
  for (size_t i = 0; i < lines.size(); ++i) sql += (i ? ",\n  " : "\n  ") + lines[i];
  return sql + ");\n";
}
}  // namespace

std::string MissingGeoPackageTable(const Database& database) {
  for (const MetadataTable& table : MetadataTables())
    if (!database.TableExists(table.name)) return table.name;
  return {};
}

void EnsureGeoPackageSchema(Database& database) {
  if (MissingGeoPackageTable(database).empty()) return;
  InSavepoint(database, "geodatabase_schema", [&] {
    // Connections making the geodatabase at once take turns: each after the first finds it made.
    database.Dialect().TakeTurnMaking(database, "geodatabase");
    if (MissingGeoPackageTable(database).empty()) return;
    const SchemaDialect& dialect = database.Dialect();
    dialect.CreateEngineObjects(database);
    std::string sql;
    for (const MetadataTable& table : MetadataTables()) sql += CreateTableSql(dialect, table);
    database.Execute(sql);
    database.Execute(kStandardSpatialReferencesSql);
  });
}

}  // namespace gdb
