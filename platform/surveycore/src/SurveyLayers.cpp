#include "SurveyLayers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ObjectValues.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/Savepoint.h"
#include "geometry/GeoPackageBinary.h"
#include "geometry/SpatialReferenceText.h"

namespace surveycore {
namespace {

constexpr const char* kSurveysTable = "SDB_Surveys";

std::string SqlTextLiteral(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

// Where a point's X and Y begin in the bytes PointShapes writes: after the 8 header bytes, the
// envelope the flags announce, and the WKB byte order and type.
size_t PointCoordinatesAt() {
  const std::vector<uint8_t> sample = PointShapes(0).Encode(0, 0);
  static constexpr size_t kEnvelopeBytes[8] = {0, 32, 48, 48, 64, 0, 0, 0};
  return 8 + kEnvelopeBytes[(sample.at(3) >> 1) & 7] + 5;
}

// The first object the row `o` holds in `role`, as `alias`.
std::string FirstRelatedJoin(const std::string& alias, int role) {
  return " LEFT JOIN SDB_Relations " + alias + " ON " + alias + ".oid = o.SDB_OID AND " + alias +
         ".position = (SELECT MIN(position) FROM SDB_Relations WHERE oid = o.SDB_OID AND role = " +
         std::to_string(role) + ")";
}

std::string ValueJoin(const std::string& alias, const std::string& name) {
  return " LEFT JOIN SDB_Values " + alias + " ON " + alias + ".oid = o.SDB_OID AND " + alias +
         ".name = " + SqlTextLiteral(name);
}

std::string OfDatasetAndKind(const std::string& dataset, int kind) {
  return " WHERE o.dataset = " + SqlTextLiteral(dataset) +
         " AND o.SDB_KIND = " + std::to_string(kind);
}

struct SurveyLayerView {
  std::string name;
  std::string geometryType;
  std::string select;
};

// What the files of earlier versions redrew the lines with, row by row: the store redraws them
// now, once per write.
constexpr const char* kDropMeasurementLineTriggers =
    "DROP TRIGGER IF EXISTS SDB_MeasurementLine_related;"
    "DROP TRIGGER IF EXISTS SDB_MeasurementLine_moved;";

std::vector<SurveyLayerView> ViewsOf(const std::string& dataset) {
  const SurveyLayerNames names = LayerNamesOf(dataset);
  const std::string name = std::string(kOwnValuePrefix) + "Name";
  return {
      {names.points, "POINT",
       "SELECT o.SDB_OID AS fid, o.shape AS geom, o.SDB_SURVEYID AS survey, n.value AS name, "
       "h.value AS height FROM SDB_Objects o" +
           ValueJoin("n", name) + ValueJoin("h", "Height") + OfDatasetAndKind(dataset, 0)},
      {names.setups, "POINT",
       "SELECT o.SDB_OID AS fid, s.shape AS geom, o.SDB_SURVEYID AS survey, n.value AS name, "
       "r.related AS station FROM SDB_Objects o" +
           FirstRelatedJoin("r", 1) + " LEFT JOIN SDB_Objects s ON s.SDB_OID = r.related" +
           ValueJoin("n", name) + OfDatasetAndKind(dataset, 2)},
      {names.measurements, "LINESTRING",
       "SELECT o.SDB_OID AS fid, o.shape AS geom, o.SDB_SURVEYID AS survey, rs.related AS "
       "station, rt.related AS target FROM SDB_Objects o" +
           FirstRelatedJoin("rs", 1) + FirstRelatedJoin("rt", 2) + OfDatasetAndKind(dataset, 1)},
  };
}

bool LayerRegistered(gdb::Database& db, const std::string& table) {
  gdb::Statement s = db.Prepare("SELECT 1 FROM gpkg_contents WHERE table_name = ?");
  s.Bind(1, com::Variant(table));
  return s.Step();
}

// A name some other table or view holds already is left to it.
void MakeSurveyLayer(gdb::Database& db, const SurveyLayerView& view, int32_t srsId) {
  if (LayerRegistered(db, view.name)) return;
  if (!db.TableExists(view.name))
    db.Execute("CREATE VIEW " + gdb::Database::QuoteIdentifier(view.name) + " AS " + view.select);
  gdb::Statement ours = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?");
  ours.Bind(1, com::Variant(view.name));
  if (ours.Step())
    gdb::RegisterFeatureContents(db, view.name, "geom", view.geometryType, srsId, false);
}

void AddPointShapes(gdb::Database& db, const std::string& dataset) {
  const PointShapes shapes(DatasetSrsId(db, dataset));
  std::vector<std::pair<int32_t, std::pair<double, double>>> points;
  gdb::Statement s = db.Prepare(
      "SELECT SDB_OID, x, y FROM SDB_Objects WHERE dataset = ? AND SDB_KIND = 0 AND x IS NOT NULL "
      "AND y IS NOT NULL");
  s.Bind(1, com::Variant(dataset));
  while (s.Step()) points.push_back({static_cast<int32_t>(s.Int64(0)), {s.Double(1), s.Double(2)}});
  gdb::Statement update = db.Prepare("UPDATE SDB_Objects SET shape = ? WHERE SDB_OID = ?");
  for (const auto& [oid, xy] : points) {
    update.Reset();
    update.BindBlob(1, shapes.Encode(xy.first, xy.second));
    update.Bind(2, com::Variant(oid)).Run();
  }
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> lines;
  gdb::Statement ends = db.Prepare(
      "SELECT o.SDB_OID, s.shape, t.shape FROM SDB_Objects o" + FirstRelatedJoin("rs", 1) +
      FirstRelatedJoin("rt", 2) +
      " LEFT JOIN SDB_Objects s ON s.SDB_OID = rs.related LEFT JOIN SDB_Objects t ON t.SDB_OID = "
      "rt.related" +
      OfDatasetAndKind(dataset, 1));
  while (ends.Step())
    lines.push_back({static_cast<int32_t>(ends.Int64(0)),
                     JoinedLine(ends.IsNull(1) ? std::vector<uint8_t>() : ends.Blob(1),
                                ends.IsNull(2) ? std::vector<uint8_t>() : ends.Blob(2))});
  for (const auto& [oid, line] : lines) {
    update.Reset();
    if (line.empty())
      update.Bind(1, com::Variant::Null());
    else
      update.BindBlob(1, line);
    update.Bind(2, com::Variant(oid)).Run();
  }
}

std::vector<std::string> SurveyDatasetNames(gdb::Database& db) {
  std::vector<std::string> names;
  gdb::Statement s = db.Prepare("SELECT name FROM SDB_SurveyDatasets ORDER BY name");
  while (s.Step()) names.push_back(s.Text(0));
  return names;
}

}  // namespace

SurveyLayerNames LayerNamesOf(const std::string& dataset) {
  return {dataset + "_Points", dataset + "_Setups", dataset + "_Measurements"};
}

void EnsureSurveyLayers(gdb::Database& db) {
  const bool addShapes = db.DeclaredType("SDB_Objects", "shape").empty();
  gdb::Statement triggers = db.Prepare(
      "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
      "'SDB_MeasurementLine_%'");
  const bool dropTriggers = triggers.Step() && triggers.Int64(0) > 0;
  std::vector<std::string> lacking;
  for (const std::string& dataset : SurveyDatasetNames(db)) {
    const SurveyLayerNames names = LayerNamesOf(dataset);
    if (!LayerRegistered(db, names.points) || !LayerRegistered(db, names.setups) ||
        !LayerRegistered(db, names.measurements))
      lacking.push_back(dataset);
  }
  const bool addSurveys = !LayerRegistered(db, kSurveysTable);
  if (!addShapes && !dropTriggers && lacking.empty() && !addSurveys) return;
  gdb::InSavepoint(db, "survey_layers", [&] {
    if (addShapes) db.Execute("ALTER TABLE SDB_Objects ADD COLUMN shape GEOMETRY");
    if (dropTriggers) db.Execute(kDropMeasurementLineTriggers);
    // The points' shapes, then their measurements' lines.
    if (addShapes)
      for (const std::string& dataset : SurveyDatasetNames(db)) AddPointShapes(db, dataset);
    for (const std::string& dataset : lacking) {
      const int32_t srsId = DatasetSrsId(db, dataset);
      for (const SurveyLayerView& view : ViewsOf(dataset)) MakeSurveyLayer(db, view, srsId);
    }
    if (addSurveys) gdb::RegisterAttributeContents(db, kSurveysTable);
  });
}

std::vector<uint8_t> JoinedLine(const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  static const size_t at = PointCoordinatesAt();
  if (from.size() < at + 16 || to.size() < at + 16) return {};
  // GP, version 0, little endian without envelope; a WKB line string of two points.
  static constexpr uint8_t kHeader[] = {0x47, 0x50, 0x00, 0x01};
  static constexpr uint8_t kLineOfTwo[] = {0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
  std::vector<uint8_t> line(sizeof kHeader + 4 + sizeof kLineOfTwo + 32);
  auto end = std::copy(std::begin(kHeader), std::end(kHeader), line.begin());
  end = std::copy(from.begin() + 4, from.begin() + 8, end);
  end = std::copy(std::begin(kLineOfTwo), std::end(kLineOfTwo), end);
  end = std::copy(from.begin() + at, from.begin() + at + 16, end);
  std::copy(to.begin() + at, to.begin() + at + 16, end);
  return line;
}

std::vector<uint8_t> PointShapes::Encode(double x, double y) const {
  return geometry::EncodeGeoPackageBinary(x, y, srsId_);
}

int32_t DatasetSrsId(gdb::Database& db, const std::string& dataset) {
  gdb::Statement s = db.Prepare("SELECT srs FROM SDB_SurveyDatasets WHERE name = ?");
  s.Bind(1, com::Variant(dataset));
  const std::string text = s.Step() ? s.Text(0) : std::string();
  return gdb::SrsIdOf(db, geometry::FromStorageText(text).Get());
}

}  // namespace surveycore
