// The metadata tables of a geodatabase file: those of the GeoPackage standard
// (so that GIS tools read the feature classes) and the workspace's own.
#pragma once

namespace gdb {

class Database;

// Creates whatever metadata table is missing; tables already there are kept.
void EnsureGeoPackageSchema(Database& database);

}  // namespace gdb
