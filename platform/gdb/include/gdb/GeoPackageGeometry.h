// GeoPackageGeometry: what the store and the spatial index read from GeoPackage binary without
// making a geometry object: its envelope, and a point's coordinates. Both read any byte order,
// with or without a header envelope, 2-D or with Z and M, as another program may write them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gdb {

struct GeometryEnvelope {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct PointCoordinates {
  double x = 0, y = 0;
  std::optional<double> z;
};

// The envelope of the geometry; nullopt for an empty geometry or bytes that are not GeoPackage
// binary of a simple feature.
std::optional<GeometryEnvelope> EnvelopeOfGeoPackageBinary(const uint8_t* bytes, size_t size);
// Whether the bytes hold an empty geometry (or none that can be read).
bool IsEmptyGeoPackageBinary(const uint8_t* bytes, size_t size);
// Reads a point's coordinates into `point`, left empty for an empty point; false for other
// geometries and bytes that cannot be read.
bool ReadGeoPackagePoint(std::span<const uint8_t> bytes, std::optional<PointCoordinates>& point);

}  // namespace gdb
