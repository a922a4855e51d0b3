/*
 * Reads back what an import left in a geodatabase as strings and maps that a test can compare
 * directly. Point rows come straight from the Survey_Points table, positions from the
 * generated-book helper. For a whole-store comparison, the engine decides: one that names a file
 * is read as bytes, another is summed up through SQL. No state is kept between calls.
 */
#include "SurveyImportCommandFixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"
#include "survey/converters/testing/GeneratedBookImport.h"

namespace survey_import_command {

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::map<std::string, std::string> PointRows(const std::string& geodatabase) {
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
  gdb::Statement rows =
      db->Prepare("SELECT name, geom, easting, northing, height, elevation FROM Survey_Points");
  std::map<std::string, std::string> found;
  // Fixed four decimals make rows comparable as text: 5000 becomes "5000.0000", and NULL or NaN
  // becomes "-".
  auto number = [](std::optional<double> value) {
    if (!value || std::isnan(*value)) return std::string("-");
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", *value);
    return std::string(text);
  };
  while (rows.Step()) {
    std::string row;
    // Without a geometry the row has only its four field values, after a leading space.
    if (!rows.Blob(1).empty()) {
      com::ComPtr<IPoint> point =
          geometry::DecodeGeoPackageBinary(rows.Blob(1), geometry::kGeometryPoint, nullptr)
              .As<IPoint>();
      // Z stays NaN for a point that is not Z-aware, so it prints as "-".
      double x = 0, y = 0, z = NAN;
      point->QueryCoords(&x, &y);
      VARIANT_BOOL aware = VARIANT_FALSE;
      point.As<IZAware>()->ZAware(&aware);
      if (aware) point->Z(&z);
      row = number(x) + " " + number(y) + " " + number(z);
    }
    for (int column = 2; column <= 5; ++column)
      row += " " + number(rows.IsNull(column) ? std::nullopt : std::optional(rows.Double(column)));
    // Where names repeat, the last row read replaces the earlier one.
    found[rows.Text(0)] = row;
  }
  return found;
}

std::map<std::string, std::optional<std::pair<double, double>>> MapPositions(
    const std::string& geodatabase) {
  std::map<std::string, std::optional<std::pair<double, double>>> found;
  for (const auto& [name, placed] :
       survey::converters::testing::generated::PlacedPoints(geodatabase))
    found[name] =
        placed ? std::optional(std::pair(placed->easting, placed->northing)) : std::nullopt;
  return found;
}

std::string StoredContents(const std::string& geodatabase) {
  if (gdb::EngineOf(geodatabase).namesFile) return FileBytes(geodatabase);
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(gdb::OpenWorkspace(geodatabase).Get());
  std::vector<std::string> tables;
  // The fixed order lets two calls be compared as text.
  gdb::Statement names = db->Prepare(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
      "ORDER BY table_name");
  while (names.Step()) tables.push_back(names.Text(0));
  std::string contents;
  for (const std::string& table : tables) {
    // The quotes keep the table name's letter case, which PostgreSQL would otherwise fold to lower
    // case.
    gdb::Statement rows = db->Prepare("SELECT count(*) FROM \"" + table + "\"");
    if (rows.Step()) contents += table + " " + std::to_string(rows.Int64(0)) + "\n";
  }
  return contents;
}

}  // namespace survey_import_command
