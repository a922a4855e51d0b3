// What a geodatabase file registers in the GeoPackage tables, so that GIS tools list it as
// layers: feature tables (real or views) with their geometry column and spatial reference,
// attribute tables, and the spatial index of a feature table.
#pragma once

#include <cstdint>
#include <string>

struct ISpatialReference;

namespace gdb {

class Database;

// The GeoPackage SRS id of a reference, entering it into gpkg_spatial_ref_sys when it is new:
// its factory code where it has one, else the id of the engine's catalog of systems (a server's
// spatial_ref_sys; SchemaDialect::CatalogSrsId), else a number from 100000 below those; -1
// (undefined cartesian) for none or an unknown system.
int32_t SrsIdOf(Database& db, ISpatialReference* reference);
// Enters a table or view in gpkg_contents and gpkg_geometry_columns as a feature table whose
// geometry column holds `geometryTypeName` ("POINT", "LINESTRING", ...) in `srsId`.
void RegisterFeatureContents(Database& db, const std::string& table,
                             const std::string& geometryColumn, const std::string& geometryTypeName,
                             int32_t srsId, bool hasZ);
// Enters a table in gpkg_contents as an attribute table.
void RegisterAttributeContents(Database& db, const std::string& table);
// Gives a feature table the GeoPackage spatial index (R-tree extension) on its geometry column,
// with the triggers that keep it and the rows the table holds already. The key is `fid`.
void AddSpatialIndex(Database& db, const std::string& table, const std::string& geometryColumn);

}  // namespace gdb
