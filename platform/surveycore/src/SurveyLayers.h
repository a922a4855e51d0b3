// SurveyLayers: the geometries of a survey dataset's feature tables, as the store draws them. A
// point's is its position, 3-D where its height is known (its own, else its coordinate's); a
// setup's is its station's; a measurement's is the line from its station to its target. All are
// GeoPackage binary, little endian without an envelope, in the dataset's spatial reference.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "gdb/GeoPackageGeometry.h"

namespace gdb {
class Database;
}

namespace surveycore {

struct SurveyLayerNames {
  std::string points;
  std::string setups;
  std::string measurements;
};
SurveyLayerNames LayerNamesOf(const std::string& dataset);

std::vector<uint8_t> PointGeometry(int32_t srsId, const gdb::PointCoordinates& at);
// Empty while either end has no position; 3-D where both ends have a height.
std::vector<uint8_t> LineGeometry(int32_t srsId, const std::optional<gdb::PointCoordinates>& from,
                                  const std::optional<gdb::PointCoordinates>& to);
// The same, appended to `bytes`: a large write draws one per row into the bytes of many.
void PutPointGeometry(std::vector<uint8_t>& bytes, int32_t srsId, const gdb::PointCoordinates& at);
void PutLineGeometry(std::vector<uint8_t>& bytes, int32_t srsId,
                     const std::optional<gdb::PointCoordinates>& from,
                     const std::optional<gdb::PointCoordinates>& to);
// The envelope gdb::EnvelopeOfGeoPackageBinary reads from the geometry drawn of these points (a
// point, or a line through them), known without reading the geometry back: a point with a NaN
// coordinate widens none.
std::optional<gdb::GeometryEnvelope> DrawnEnvelope(
    std::initializer_list<const gdb::PointCoordinates*> points);

// The GeoPackage SRS id of the dataset's spatial reference, entered when new.
int32_t DatasetSrsId(gdb::Database& db, const std::string& dataset);

}  // namespace surveycore
