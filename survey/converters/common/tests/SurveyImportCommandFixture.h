// What the tests of the survey host's import command share: a book, the command run in process
// with the converter servers registered as an installer registers them, and readers of what an
// import stored.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gdb/ServerConnection.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/SdrBooks.h"
#include "win/testing/ScopedTempDir.h"

namespace survey_import_command {

// A station with its backsight to a stored point, a sideshot to a new point and a record the
// reader does not know.
inline const std::string kBook =
    "MO,UN1,AU0\n"
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SP,PN10,N 5100.000,E 3100.000\n"
    "BK,OPS,BP10,BS0.0000,BC0.0000\n"
    "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD25.000\n"
    "XX,a record of another kind\n";

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

std::string FileBytes(const std::string& path);

class SurveyImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
    std::ofstream(book_, std::ios::binary) << kBook;
  }

  CommandRun Run(const std::vector<std::string>& arguments, ITrackCancel* tracker = nullptr) {
    std::ostringstream out, err;
    const int status = hosts::RunSurveyCommand(arguments, {out, err, false, tracker});
    return {status, out.str(), err.str()};
  }
  // Writes `book` as the field file `name` and imports it into a new geodatabase of its own.
  CommandRun ImportAsFile(const std::string& name, const std::string& book) {
    std::ofstream(dir_.File(name), std::ios::binary) << book;
    return Run({"import", dir_.File(name), GeodatabaseOf(name)});
  }
  std::string GeodatabaseOf(const std::string& name) { return dir_.File(name + ".gpkg"); }
  // The test's GeoPackage, and a throwaway server schema where a cluster can be started: what a
  // test runs on with either engine. The schema lasts as long as the test.
  std::vector<std::string> OnBothEngines() {
    std::vector<std::string> geodatabases = {geodatabase_};
    if (gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest()) {
      schema_.emplace(*cluster);
      geodatabases.push_back(gdb::ServerConnectionText(schema_->Connection()));
    }
    return geodatabases;
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
  const std::string book_ = dir_.File("book.raw");
  const std::string geodatabase_ = dir_.File("field.gpkg");
  std::optional<gdb::testing::ServerSchema> schema_;
};

using survey::sdr::testing::Sdr33Book;
using survey::sdr::testing::Sdr33Line;

// A point's row as the points layer shows it: its geometry's X, Y and Z, and its easting,
// northing, height and elevation fields ("-" for none).
std::map<std::string, std::string> PointRows(const std::string& geodatabase);

// The map position (easting, northing) of each point of the points layer by name; none for a
// point without geometry.
std::map<std::string, std::optional<std::pair<double, double>>> MapPositions(
    const std::string& geodatabase);

// What a geodatabase holds, to tell whether an import changed it: a file's bytes, or the tables
// of a server's schema with their rows.
std::string StoredContents(const std::string& geodatabase);

}  // namespace survey_import_command
