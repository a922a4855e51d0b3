#include "SurveyLayers.h"

#include <cstring>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageContents.h"
#include "geometry/SpatialReferenceText.h"

namespace surveycore {
namespace {

// "GP", version 0, flags: little endian, no envelope; then the SRS id.
void AppendHeader(std::vector<uint8_t>& bytes, int32_t srsId) {
  const uint8_t header[] = {'G', 'P', 0, 1};
  bytes.insert(bytes.end(), header, header + 4);
  const auto* id = reinterpret_cast<const uint8_t*>(&srsId);
  bytes.insert(bytes.end(), id, id + 4);
}

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word) {
  const auto* b = reinterpret_cast<const uint8_t*>(&word);
  bytes.insert(bytes.end(), b, b + 4);
}

void AppendNumber(std::vector<uint8_t>& bytes, double number) {
  const auto* b = reinterpret_cast<const uint8_t*>(&number);
  bytes.insert(bytes.end(), b, b + 8);
}

}  // namespace

SurveyLayerNames LayerNamesOf(const std::string& dataset) {
  return {dataset + "_Points", dataset + "_Setups", dataset + "_Measurements"};
}

std::vector<uint8_t> PointGeometry(int32_t srsId, const gdb::PointCoordinates& at) {
  std::vector<uint8_t> bytes;
  bytes.reserve(8 + 5 + 24);
  AppendHeader(bytes, srsId);
  bytes.push_back(1);
  AppendWord(bytes, at.z ? 1001 : 1);  // ISO point, with Z or without
  AppendNumber(bytes, at.x);
  AppendNumber(bytes, at.y);
  if (at.z) AppendNumber(bytes, *at.z);
  return bytes;
}

std::vector<uint8_t> LineGeometry(int32_t srsId, const std::optional<gdb::PointCoordinates>& from,
                                  const std::optional<gdb::PointCoordinates>& to) {
  if (!from || !to) return {};
  // 3-D where both ends have heights.
  const bool z = from->z && to->z;
  std::vector<uint8_t> bytes;
  bytes.reserve(8 + 9 + 48);
  AppendHeader(bytes, srsId);
  bytes.push_back(1);
  AppendWord(bytes, z ? 1002 : 2);  // an ISO line string, with Z or without
  AppendWord(bytes, 2);             // of two points
  for (const gdb::PointCoordinates* end : {&*from, &*to}) {
    AppendNumber(bytes, end->x);
    AppendNumber(bytes, end->y);
    if (z) AppendNumber(bytes, *end->z);
  }
  return bytes;
}

int32_t DatasetSrsId(gdb::Database& db, const std::string& dataset) {
  gdb::Statement s = db.Prepare("SELECT srs FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(dataset));
  const std::string text = s.Step() ? s.Text(0) : std::string();
  return gdb::SrsIdOf(db, geometry::FromStorageText(text).Get());
}

}  // namespace surveycore
