// The metadata tables of a geodatabase file: those of the GeoPackage standard
// (so that GIS tools read the feature classes) and the workspace's own.
#pragma once

#include <string>

namespace gdb {

class Database;

// Creates whatever metadata table is missing, all or none; tables already there are kept.
// Only creating a geodatabase does this: opening one writes nothing.
void EnsureGeoPackageSchema(Database& database);
// The first metadata table the file lacks; "" when it has them all, as a geodatabase does.
std::string MissingGeoPackageTable(const Database& database);

}  // namespace gdb
