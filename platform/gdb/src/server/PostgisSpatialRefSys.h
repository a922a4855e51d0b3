// PostGIS's spatial_ref_sys, where GIS programs look up the system of a layer's SRID: the
// coordinate systems without a code that a server's geodatabases use are entered there.
#pragma once

#include <cstdint>
#include <string>

namespace gdb {

class Database;

// The SRIDs entered here: above every EPSG and ESRI code PostGIS holds, up to the last SRID it
// leaves its users.
constexpr int32_t kFirstCustomSrid = 910000;
constexpr int32_t kLastCustomSrid = 998999;

// The SRID of the system `wkt` (`projText` its PROJ string) in spatial_ref_sys, among
// kFirstCustomSrid to kLastCustomSrid: the one it holds already, else the next free one, entered
// in a short transaction of a connection apart that serialises every session's entries, so that
// two sessions never number two systems alike and the caller's transaction holds nothing. 0
// where PostGIS is missing, the login may not enter it, the range is full or the server refused.
int32_t CustomSrid(Database& db, const std::string& wkt, const std::string& projText);

}  // namespace gdb
