// SurveyLayers: a survey dataset's points, setups and measurements as GeoPackage feature layers,
// so that GIS tools list them without SQL. They are views over the store's tables, registered
// in the dataset's spatial reference, so they cannot disagree with what the store reads and
// GIS tools take them as read only. A point's geometry is its shape column (GeoPackage binary,
// written with its X and Y in the same statement), a setup's is its station's; a measurement's
// line from its station to its target is kept in its own shape column, joined from the two
// points' bytes: the store redraws it as the measurement is written or one of its points moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Makes whatever the file's survey layers lack, all or none: the shape column (with the shapes
// and lines of the points and measurements a file written before it holds), each dataset's
// three layers and the surveys as an attribute table; the line triggers of earlier files go. The
// last keeps GIS tools from listing the store's own tables as layers, as they do while no attribute
// table is registered.
void EnsureSurveyLayers(gdb::Database& db);

// A measurement's line: the GeoPackage binary of the line string from one point's shape to
// another's (as PointShapes writes them), in the first one's SRS; empty while either is empty.
std::vector<uint8_t> JoinedLine(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to);

// The GeoPackage binary of points in one spatial reference.
class PointShapes {
 public:
  explicit PointShapes(int32_t srsId) : srsId_(srsId) {}
  std::vector<uint8_t> Encode(double x, double y) const;

 private:
  int32_t srsId_;
};

// The GeoPackage SRS id of the dataset's spatial reference, entered when new.
int32_t DatasetSrsId(gdb::Database& db, const std::string& dataset);

}  // namespace surveycore
