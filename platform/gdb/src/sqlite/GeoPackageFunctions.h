// The SQL functions the GeoPackage spatial index's triggers call (ST_IsEmpty, ST_MinX, ST_MaxX,
// ST_MinY, ST_MaxY), given to every connection so that a row written here keeps the index as a
// GIS tool's write does.
#pragma once

struct sqlite3;

namespace gdb {

void AddGeoPackageFunctions(sqlite3* db);

}  // namespace gdb
