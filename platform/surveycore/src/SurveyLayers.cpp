#include "SurveyLayers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageContents.h"
#include "geometry/SpatialReferenceText.h"

namespace surveycore {
namespace {

// Writes `value`'s bytes at `at`, as the machine (little endian) holds them; answers where the
// next value goes. Each geometry is sized once and filled in place: a large write draws one per
// row.
template <class T>
uint8_t* PutGeometryBytes(uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

// "GP", version 0, flags: little endian, no envelope; then the SRS id; then the byte order of
// the geometry that follows (1: little endian).
constexpr size_t kGeometryHeaderBytes = 4 + 4 + 1;

uint8_t* PutGeometryHeader(uint8_t* at, int32_t srsId) {
  const uint8_t header[] = {'G', 'P', 0, 1};
  std::memcpy(at, header, sizeof header);
  at = PutGeometryBytes(at + sizeof header, srsId);
  *at = 1;
  return at + 1;
}

}  // namespace

SurveyLayerNames LayerNamesOf(const std::string& dataset) {
  return {dataset + "_Points", dataset + "_Setups", dataset + "_Measurements"};
}

std::vector<uint8_t> PointGeometry(int32_t srsId, const gdb::PointCoordinates& at) {
  std::vector<uint8_t> bytes;
  PutPointGeometry(bytes, srsId, at);
  return bytes;
}

std::vector<uint8_t> LineGeometry(int32_t srsId, const std::optional<gdb::PointCoordinates>& from,
                                  const std::optional<gdb::PointCoordinates>& to) {
  std::vector<uint8_t> bytes;
  PutLineGeometry(bytes, srsId, from, to);
  return bytes;
}

void PutPointGeometry(std::vector<uint8_t>& bytes, int32_t srsId, const gdb::PointCoordinates& at) {
  const size_t start = bytes.size();
  bytes.resize(start + kGeometryHeaderBytes + 4 + (at.z ? 24 : 16));
  uint8_t* to = PutGeometryHeader(bytes.data() + start, srsId);
  to = PutGeometryBytes<uint32_t>(to, at.z ? 1001 : 1);  // ISO point, with Z or without
  to = PutGeometryBytes(PutGeometryBytes(to, at.x), at.y);
  if (at.z) PutGeometryBytes(to, *at.z);
}

void PutLineGeometry(std::vector<uint8_t>& bytes, int32_t srsId,
                     const std::optional<gdb::PointCoordinates>& from,
                     const std::optional<gdb::PointCoordinates>& to) {
  if (!from || !to) return;
  // 3-D where both ends have heights.
  const bool z = from->z && to->z;
  const size_t start = bytes.size();
  bytes.resize(start + kGeometryHeaderBytes + 8 + (z ? 48 : 32));
  uint8_t* at = PutGeometryHeader(bytes.data() + start, srsId);
  at = PutGeometryBytes<uint32_t>(at, z ? 1002 : 2);  // an ISO line string, with Z or without
  at = PutGeometryBytes<uint32_t>(at, 2);             // of two points
  for (const gdb::PointCoordinates* end : {&*from, &*to}) {
    at = PutGeometryBytes(PutGeometryBytes(at, end->x), end->y);
    if (z) at = PutGeometryBytes(at, *end->z);
  }
}

std::optional<gdb::GeometryEnvelope> DrawnEnvelope(
    std::initializer_list<const gdb::PointCoordinates*> points) {
  std::optional<gdb::GeometryEnvelope> envelope;
  for (const gdb::PointCoordinates* p : points) {
    if (std::isnan(p->x) || std::isnan(p->y)) continue;
    if (!envelope)
      envelope = gdb::GeometryEnvelope{p->x, p->x, p->y, p->y};
    else
      envelope =
          gdb::GeometryEnvelope{std::min(envelope->minX, p->x), std::max(envelope->maxX, p->x),
                                std::min(envelope->minY, p->y), std::max(envelope->maxY, p->y)};
  }
  return envelope;
}

int32_t DatasetSrsId(gdb::Database& db, const std::string& dataset) {
  gdb::Statement s = db.Prepare("SELECT srs FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(dataset));
  const std::string text = s.Step() ? s.Text(0) : std::string();
  return gdb::SrsIdOf(db, geometry::FromStorageText(text).Get());
}

}  // namespace surveycore
