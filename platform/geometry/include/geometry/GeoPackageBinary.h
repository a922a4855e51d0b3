// Geometries in the GeoPackage binary form: a "GP" header with the SRS id
// and the XY envelope, followed by ISO well-known binary (little endian).
//
// Points are POINT (POINT Z when Z-aware), multipoints MULTIPOINT, polylines
// MULTILINESTRING (one line string per part) and polygons MULTIPOLYGON: each
// clockwise ring starts a polygon, the counter-clockwise rings after it are
// its holes, so the rings read back in the order they were written. A Z that
// is not a number stays so. Point IDs and M values are not stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// The GeoPackage geometry type name of a geometry type ("POINT", "MULTILINESTRING", ...).
std::string GeoPackageTypeName(int32_t geometryType);
// Null and empty geometries encode as an empty geometry of `geometryType`.
std::vector<uint8_t> EncodeGeoPackageBinary(IGeometry* geometry, int32_t geometryType,
                                            int32_t srsId);
// The point (x, y), without Z, in the bytes a point object of those coordinates encodes as:
// for rows written by the thousand, without a geometry object per row.
std::vector<uint8_t> EncodeGeoPackageBinary(double x, double y, int32_t srsId);
// A new geometry of `geometryType` in `reference`; throws com::ComError for
// bytes that are not GeoPackage binary of that kind.
com::ComPtr<IGeometry> DecodeGeoPackageBinary(const std::vector<uint8_t>& bytes,
                                              int32_t geometryType, ISpatialReference* reference);

}  // namespace geometry
