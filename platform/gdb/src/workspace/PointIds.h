// PointIds: the point IDs of a point-ID-aware shape, kept beside the feature in gdb_point_ids
// (GeoPackage binary has no place for them), so that a feature reads back with the IDs its
// vertices were given.
#pragma once

#include <cstdint>
#include <string>

struct IGeometry;

namespace gdb {

class Database;

// Stores the IDs of `shape` for the feature `oid` of class `table`. When the shape is null or not
// point-ID aware, IDs stored before are removed if `replacing` (an update of a stored feature).
void StorePointIds(Database& db, const std::string& table, int32_t oid, IGeometry* shape,
                   bool replacing);
// Gives `shape` (as read from the class) the IDs stored for the feature and makes it point-ID
// aware; a feature without stored IDs leaves it as it is.
void LoadPointIds(Database& db, const std::string& table, int32_t oid, IGeometry* shape);
void DeletePointIds(Database& db, const std::string& table, int32_t oid);

}  // namespace gdb
