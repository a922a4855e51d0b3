// Field books imported at once into one survey dataset of a server geodatabase, each by a
// corvane-survey process of its own: every import saved, every point there once, ids unique.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "win/testing/ScopedTempDir.h"

namespace concurrent_server_import {

constexpr int kBooks = 8;
constexpr int kSideshots = 40;

// Book `b`: its station S<b>, a stored point b000 as backsight and sideshots to b001, b002, ...
std::string Book(int b) {
  const std::string station = "S" + std::to_string(b);
  std::string text = "MO,UN1,AU0\nOC,OP" + station + ",N 5000.000,E " +
                     std::to_string(3000 + 100 * b) + ".000,EL100.000\n";
  text += "SP,PN" + std::to_string(b * 1000) + ",N 5100.000,E 3100.000\n";
  text += "BK,OP" + station + ",BP" + std::to_string(b * 1000) + ",BS0.0000,BC0.0000\n";
  for (int s = 1; s <= kSideshots; ++s)
    text += "SS,OP" + station + ",FP" + std::to_string(b * 1000 + s) + ",AZ" +
            std::to_string(s * 7) + ".0000,ZE90.0000,SD" + std::to_string(10 + s) + ".000\n";
  return text;
}

// The point names book `b` gives, sorted as text.
std::vector<std::string> PointsOfBook(int b) {
  std::vector<std::string> names{std::to_string(b * 1000), "S" + std::to_string(b)};
  for (int s = 1; s <= kSideshots; ++s) names.push_back(std::to_string(b * 1000 + s));
  std::sort(names.begin(), names.end());
  return names;
}

// Each survey's point names, sorted as text.
std::map<std::string, std::vector<std::string>> PointsBySurvey(gdb::Database& db) {
  std::map<std::string, std::vector<std::string>> points;
  gdb::Statement named = db.Prepare(
      "SELECT s.name, p.name FROM \"Survey_Points\" p JOIN sdb_surveys s ON s.sdb_oid = p.survey");
  while (named.Step()) points[named.Text(0)].push_back(named.Text(1));
  for (auto& [survey, names] : points) std::sort(names.begin(), names.end());
  return points;
}

class ConcurrentServerImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
  }

  // Starts corvane-survey on `arguments`, its output in `log`, on the test's registry.
  pid_t Start(std::vector<std::string> arguments, const std::string& log) {
    return hosts::testing::SpawnOnRegistry(CORVANE_SURVEY_PATH, std::move(arguments),
                                           servers_.RegistryRoot(),
                                           {{}, log, {"DISPLAY=", "WAYLAND_DISPLAY="}});
  }

  static int ExitStatus(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Log(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // Makes the dataset by an import of its own (making it is no import's race), then starts the
  // imports of books 1 to kBooks at once, with `options`; their output in "<book>.log".
  std::vector<pid_t> StartBooksAtOnce(const std::string& connection,
                                      const std::vector<std::string>& options = {}) {
    const std::string first = dir_.File("book" + std::to_string(kBooks + 1) + ".raw");
    std::ofstream(first) << Book(kBooks + 1);
    EXPECT_EQ(ExitStatus(Start({"import", first, connection}, dir_.File("0.log"))),
              hosts::kExitImported)
        << Log(dir_.File("0.log"));
    std::vector<pid_t> imports;
    for (int b = 1; b <= kBooks; ++b) {
      const std::string book = dir_.File("book" + std::to_string(b) + ".raw");
      std::ofstream(book) << Book(b);
      std::vector<std::string> arguments{"import", book, connection};
      arguments.insert(arguments.end(), options.begin(), options.end());
      imports.push_back(Start(std::move(arguments), dir_.File(std::to_string(b) + ".log")));
    }
    return imports;
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
};

TEST_F(ConcurrentServerImportTest, books_imported_at_once_are_each_saved_whole) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::vector<pid_t> imports =
      StartBooksAtOnce(gdb::ServerConnectionText(schema.Connection()));
  for (int b = 1; b <= kBooks; ++b) {
    const std::string log = dir_.File(std::to_string(b) + ".log");
    EXPECT_EQ(ExitStatus(imports[b - 1]), hosts::kExitImported) << Log(log);
    EXPECT_NE(Log(log).find("Points: " + std::to_string(kSideshots + 2) + " added\n"),
              std::string::npos)
        << Log(log);
  }

  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(schema.Connection());
  // Each book's points, in the survey named after it, once each.
  std::map<std::string, std::vector<std::string>> points = PointsBySurvey(*db);
  ASSERT_EQ(points.size(), static_cast<size_t>(kBooks + 1));
  for (int b = 1; b <= kBooks + 1; ++b)
    EXPECT_EQ(points["book" + std::to_string(b)], PointsOfBook(b)) << "book" << b;
  // Every survey whole: its setup and measurements.
  gdb::Statement kinds = db->Prepare(
      "SELECT s.name, (SELECT COUNT(*) FROM \"Survey_Setups\" WHERE survey = s.sdb_oid), "
      "(SELECT COUNT(*) FROM \"Survey_Measurements\" WHERE survey = s.sdb_oid) FROM sdb_surveys s");
  while (kinds.Step()) {
    EXPECT_EQ(kinds.Int64(1), 1) << kinds.Text(0);
    EXPECT_EQ(kinds.Int64(2), kSideshots + 1) << kinds.Text(0);
  }
  // An object's id is unique across the dataset's tables.
  gdb::Statement ids = db->Prepare(
      "SELECT COUNT(*), COUNT(DISTINCT fid) FROM (SELECT fid FROM \"Survey_Points\" UNION ALL "
      "SELECT fid FROM \"Survey_Setups\" UNION ALL SELECT fid FROM \"Survey_Measurements\" "
      "UNION ALL SELECT fid FROM \"Survey_Coordinates\") AS objects");
  ASSERT_TRUE(ids.Step());
  EXPECT_EQ(ids.Int64(0), ids.Int64(1));
  // Each import saved once to the version.
  gdb::Statement saves = db->Prepare("SELECT state FROM gdb_versions");
  ASSERT_TRUE(saves.Step());
  EXPECT_EQ(saves.Int64(0), kBooks + 1);
}

// Imports at once into one survey name: each finds it free, one makes it, and each other goes on
// under the name's next free form, saying so, as an import into a survey that holds points does.
TEST_F(ConcurrentServerImportTest,
       imports_at_once_into_one_survey_name_each_take_a_name_of_their_own) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::vector<pid_t> imports =
      StartBooksAtOnce(gdb::ServerConnectionText(schema.Connection()), {"--survey", "Same"});
  // Each book's survey, by the name its summary gives.
  std::map<std::string, int> bookOf;
  for (int b = 1; b <= kBooks; ++b) {
    const int status = ExitStatus(imports[b - 1]);
    const std::string log = Log(dir_.File(std::to_string(b) + ".log"));
    EXPECT_EQ(status, hosts::kExitImported) << log;
    const size_t named = log.find(") into the survey '");
    if (named == std::string::npos) {
      ADD_FAILURE() << log;
      continue;
    }
    const size_t from = named + std::string(") into the survey '").size();
    const std::string survey = log.substr(from, log.find('\'', from) - from);
    EXPECT_TRUE(bookOf.emplace(survey, b).second) << survey << " twice";
    // The one that made it says it is new; the others why they went beside it.
    if (survey == "Same")
      EXPECT_NE(log.find("The survey 'Same' is new.\n"), std::string::npos) << log;
    else
      EXPECT_NE(log.find("the file went into the new survey '" + survey + "'"), std::string::npos)
          << log;
  }
  std::vector<std::string> names;
  for (int n = 1; n <= kBooks; ++n)
    names.push_back(n == 1 ? "Same" : "Same (" + std::to_string(n) + ")");
  std::vector<std::string> given;
  for (const auto& [survey, book] : bookOf) given.push_back(survey);
  std::sort(given.begin(), given.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(given, names);

  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(schema.Connection());
  std::map<std::string, std::vector<std::string>> points = PointsBySurvey(*db);
  EXPECT_EQ(points.size(), static_cast<size_t>(kBooks + 1));
  for (const auto& [survey, book] : bookOf) EXPECT_EQ(points[survey], PointsOfBook(book)) << survey;
}

// The first imports into a geodatabase that is not there yet: one makes the schema and the survey
// dataset, the others wait for it and import into what it made.
TEST_F(ConcurrentServerImportTest, first_imports_at_once_make_the_geodatabase_and_dataset_once) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  gdb::ServerConnection owner = schema.Connection();
  owner.schema.clear();
  gdb::Database::Open(owner)->Execute(
      "DROP SCHEMA " + gdb::Database::QuoteIdentifier(schema.Connection().schema) + " CASCADE");
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  constexpr int kFirstImports = 3;
  std::vector<pid_t> imports;
  for (int b = 1; b <= kFirstImports; ++b) {
    const std::string book = dir_.File("book" + std::to_string(b) + ".raw");
    std::ofstream(book) << Book(b);
    imports.push_back(Start({"import", book, connection}, dir_.File(std::to_string(b) + ".log")));
  }
  for (int b = 1; b <= kFirstImports; ++b)
    EXPECT_EQ(ExitStatus(imports[b - 1]), hosts::kExitImported)
        << Log(dir_.File(std::to_string(b) + ".log"));

  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(schema.Connection());
  gdb::Statement datasets = db->Prepare("SELECT string_agg(name, ',') FROM sdb_surveydatasets");
  ASSERT_TRUE(datasets.Step());
  EXPECT_EQ(datasets.Text(0), "Survey");
  std::map<std::string, std::vector<std::string>> points = PointsBySurvey(*db);
  EXPECT_EQ(points.size(), static_cast<size_t>(kFirstImports));
  for (int b = 1; b <= kFirstImports; ++b)
    EXPECT_EQ(points["book" + std::to_string(b)], PointsOfBook(b)) << "book" << b;
}

}  // namespace concurrent_server_import
