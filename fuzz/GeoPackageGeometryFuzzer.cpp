// GeoPackage geometry blobs, as another program may write them: the envelope and point readers,
// and the decoder into a geometry of each kind, which refuses bytes with a ComError.
#include <cstdint>
#include <optional>
#include <vector>

#include "com/ComError.h"
#include "gdb/GeoPackageGeometry.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  gdb::EnvelopeOfGeoPackageBinary(bytes.data(), bytes.size());
  gdb::IsEmptyGeoPackageBinary(bytes.data(), bytes.size());
  std::optional<gdb::PointCoordinates> point;
  gdb::ReadGeoPackagePoint(bytes, point);
  for (int32_t type : {geometry::kGeometryPoint, geometry::kGeometryMultipoint,
                       geometry::kGeometryPolyline, geometry::kGeometryPolygon}) {
    try {
      geometry::DecodeGeoPackageBinary(bytes, type, nullptr);
    } catch (const com::ComError&) {
    }
  }
  return 0;
}
