// An import into a geodatabase on a PostgreSQL server: the connection text, the server's names
// and rights, a refused commit, and a failed merge step on either engine.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/survey/SurveyCommand.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey_import_command {

// The report of GDAL's ogrinfo on a geodatabase ("" where it is not installed).
std::string OgrInfo(const std::string& source) {
  if (!std::filesystem::exists("/usr/bin/ogrinfo")) return {};
  FILE* pipe = popen(("/usr/bin/ogrinfo -ro -so -al '" + source + "' 2>&1").c_str(), "r");
  if (!pipe) return {};
  std::string report;
  char line[512];
  while (fgets(line, sizeof line, pipe)) report += line;
  pclose(pipe);
  return report;
}

TEST_F(SurveyImportCommandTest, imports_into_a_geodatabase_on_a_server_named_by_its_connection) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  const CommandRun run = Run({"import", book_, connection});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Points: 3 added\nSetups: 1 added\nMeasurements: 2 added\n"),
            std::string::npos)
      << run.out;
  {
    // The survey reads back what the import wrote.
    com::ComPtr<ISurveyDataset> dataset =
        surveycore::OpenSurveyDataset(gdb::OpenWorkspace(connection).Get(), "Survey");
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> points;
    ASSERT_EQ(dataset.As<ISurveyClassContainer>()->ClassesOfKind(surveycore::kSurveyPointKind,
                                                                 classes.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(classes->Next(points.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumSurveyObject> all;
    ASSERT_EQ(points->Objects(nullptr, all.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::string> names;
    for (com::ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK;) {
      com::Bstr name;
      point.As<ITLSurveyPoint>()->Name(&name);
      names.push_back(name.str());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"10", "11", "S"}));
  }
  {
    // Measurements an earlier version made 2-D take Z as the next import opens the dataset.
    std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(gdb::OpenWorkspace(connection).Get());
    db->Execute(
        "ALTER TABLE \"Survey_Measurements\" ALTER COLUMN geom TYPE geometry(LineString, 0) "
        "USING ST_Force2D(geom); UPDATE gpkg_geometry_columns SET z = 0 WHERE table_name = "
        "'Survey_Measurements'");
  }
  const CommandRun again = Run({"import", book_, connection});
  ASSERT_EQ(again.status, hosts::kExitImported) << again.err;
  // GIS tools list the layers: points and lines in 3-D with typed fields.
  const gdb::ServerConnection& c = schema.Connection();
  const std::string report =
      OgrInfo("PG:host=" + c.host + " port=" + std::to_string(c.port) + " dbname=" + c.database +
              " user=" + c.user + " schemas=" + c.schema);
  if (report.empty()) GTEST_SKIP() << "ogrinfo is not installed";
  const size_t layer = report.find("Layer name: Survey_Points\n");
  ASSERT_NE(layer, std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: 3D Point", layer), std::string::npos) << report;
  EXPECT_NE(report.find("Feature Count: 6\n", layer), std::string::npos) << report;
  EXPECT_NE(report.find("name: String", layer), std::string::npos) << report;
  EXPECT_NE(report.find("easting: Real", layer), std::string::npos) << report;
  const size_t lines = report.find("Layer name: Survey_Measurements\n");
  ASSERT_NE(lines, std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: 3D Line String", lines), std::string::npos) << report;
}

// A server's quoted names keep their letter case: a dataset meets only a table of its tables' very
// names, and is refused for the server's own reason.
TEST_F(SurveyImportCommandTest, a_server_refuses_a_dataset_for_its_own_reason) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  gdb::Database::Open(schema.Connection())
      ->Execute(
          "CREATE TABLE \"Field_Points\" (id integer); CREATE TABLE crew_points (id integer)");
  const struct Case {
    const char* dataset;
    int status;
    const char* said;
  } cases[] = {
      {"Field", hosts::kExitImportFailed, "relation \"Field_Points\" already exists\n"},
      {"Crew", hosts::kExitImported, ""},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run({"import", book_, connection, "--dataset", c.dataset});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(run.err.ends_with(c.said)) << run.err;
    if (c.status != hosts::kExitImported) {
      EXPECT_NE(run.err.find("cannot make the survey dataset '" + std::string(c.dataset) + "': "),
                std::string::npos)
          << run.err;
    }
  }
}

// The number of schemas of the test database named `name`.
std::string SchemasNamed(const gdb::ServerConnection& owner, const std::string& name) {
  gdb::ServerConnection database = owner;
  database.schema.clear();
  gdb::Statement s = gdb::Database::Open(database)->Prepare(
      "SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ?");
  s.Bind(1, com::Variant(name));
  return s.Step() ? s.Text(0) : "";
}

// Names the server would cut to 63 bytes are refused before anything is made: a schema of the
// connection, and a survey dataset whose tables' names would pass the limit.
TEST_F(SurveyImportCommandTest, names_a_server_would_cut_are_refused_before_anything_is_made) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::ServerConnection connection = cluster->Connection();
  connection.schema = "field_" + std::to_string(getpid()) + "_" + std::string(64, 's');
  connection.schema.resize(64);
  CommandRun run = Run({"import", book_, gdb::ServerConnectionText(connection)});
  EXPECT_EQ(run.status, hosts::kExitUsage);
  EXPECT_EQ(run.err, "corvane-survey: The schema name '" + connection.schema +
                         "' is 64 bytes long, and the server keeps at most 63 bytes of a name\n");
  EXPECT_EQ(SchemasNamed(connection, connection.schema.substr(0, 63)), "0");

  connection.schema.resize(20);
  const std::string dataset(40, 'D');
  run = Run({"import", book_, gdb::ServerConnectionText(connection), "--dataset", dataset});
  EXPECT_EQ(run.status, hosts::kExitUsage);
  EXPECT_EQ(run.err, "corvane-survey: The survey dataset name '" + dataset + "' is too long: '" +
                         dataset +
                         "_Measurements_fid_update', a name made of it, is 64 bytes long, and the "
                         "server keeps at most 63 bytes of a name (a survey dataset name of at "
                         "most 39 bytes fits)\n");
  EXPECT_EQ(SchemasNamed(connection, connection.schema), "0");
  // A file keeps the name whole.
  EXPECT_EQ(Run({"import", book_, geodatabase_, "--dataset", dataset}).status,
            hosts::kExitImported);
}

// A piece of a connection text that is no entry is refused before anything is made, named by its
// place alone: it may be a value cut at a ";" it holds, or a password typed without its key.
// Messages show a connection as read, never as typed.
TEST_F(SurveyImportCommandTest, a_connection_text_piece_without_a_key_is_refused_and_never_shown) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::ServerConnection& server = cluster->Connection();
  const std::string head = "HOST=" + server.host + ";PORT=" + std::to_string(server.port) +
                           ";DATABASE=" + server.database + ";USER=" + server.user;
  const struct Case {
    std::string text;
    const char* piece;
    const char* schema;  // that a text cut at the ";" would name
  } cases[] = {
      {head + ";SCHEMA=semi;colon", "piece 6, after SCHEMA,", "semi"},
      {head + ";SCHEMA=sc'h\"q;x", "piece 6, after SCHEMA,", "sc'h\"q"},
      {head + ";secret;SCHEMA=x", "piece 5, after USER,", "x"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run({"import", book_, c.text});
    EXPECT_EQ(run.status, hosts::kExitUsage);
    EXPECT_EQ(run.err, "corvane-survey: The connection text's " + std::string(c.piece) +
                           " is no KEY=value entry; a value that holds \";\" goes in braces, as "
                           "KEY={a;b}\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(SchemasNamed(server, c.schema), "0") << c.text;
  }

  const gdb::testing::ServerSchema schema(*cluster);
  const std::string typed = " host = " + server.host + " ; port=" + std::to_string(server.port) +
                            ";database=" + server.database + ";user=" + server.user + ";schema={" +
                            schema.Connection().schema + "};";
  const CommandRun run = Run({"import", book_, typed});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find(" in " + gdb::ServerConnectionText(schema.Connection()) + ".\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(typed), std::string::npos) << run.out;
}

// A piece that is no whole, known entry is refused by its place alone, naming none of its text:
// a password holding "=" taken for an entry, or a value whose brace or quote never closes, or
// with text after the closing one. None is read in part as the schema.
TEST_F(SurveyImportCommandTest, a_connection_text_piece_no_whole_known_entry_is_named_by_place) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::ServerConnection& server = cluster->Connection();
  const std::string head = "HOST=" + server.host + ";PORT=" + std::to_string(server.port) +
                           ";DATABASE=" + server.database + ";USER=" + server.user;
  const struct Case {
    std::string text;
    const char* refusal;
    const char* schema;  // that a text read in part would name
  } cases[] = {
      {head + ";Tr0ub4dor=Tail;SCHEMA=x",
       "piece 5, after USER, is no entry of a connection: HOST, PORT, DATABASE, USER or SCHEMA",
       "x"},
      {head + ";SCHEMA={open;Tr0ub4dor",
       "piece 5, after USER, is no whole entry: a value in braces or quotes ends at its closing "
       "one, and the next \";\" follows it",
       "open;Tr0ub4dor"},
      {head + ";SCHEMA={semi}Tr0ub4dor", "piece 5, after USER, is no whole entry", "semi"},
      {head + ";SCHEMA=\"ab\"Tr0ub4dor", "piece 5, after USER, is no whole entry", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandRun run = Run({"import", book_, c.text});
    EXPECT_EQ(run.status, hosts::kExitUsage);
    EXPECT_EQ(run.err.rfind("corvane-survey: The connection text's " + std::string(c.refusal), 0),
              0u)
        << run.err;
    EXPECT_EQ(run.err.find("Tr0ub4dor"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(SchemasNamed(server, c.schema), "0");
  }
}

// A login with the rights on an existing geodatabase alone imports into it; where a right is
// missing the refusal names it, the login and the object, and shows no SQL.
TEST_F(SurveyImportCommandTest, an_editor_login_imports_with_the_rights_on_the_geodatabase_alone) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  ASSERT_EQ(Run({"import", book_, gdb::ServerConnectionText(schema.Connection())}).status,
            hosts::kExitImported);
  // As one made before the key of one survey a name, which the editor, not the tables' owner,
  // may not add.
  gdb::Database::Open(schema.Connection())->Execute("DROP INDEX sdb_surveys_name");
  gdb::testing::ServerLogin editor(*cluster, "editor");
  editor.GrantEditing(schema.Connection().schema);
  const std::string connection =
      gdb::ServerConnectionText(editor.Connection(schema.Connection().schema));
  CommandRun run = Run({"import", book_, connection, "--survey", "By the editor"});
  EXPECT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Points: 3 added\n"), std::string::npos) << run.out;

  run = Run({"import", book_, connection, "--dataset", "Other"});
  EXPECT_EQ(run.status, hosts::kExitImportFailed);
  EXPECT_NE(
      run.err.find("the login '" + editor.Name() + "' lacks the CREATE right on the schema '" +
                   schema.Connection().schema + "'"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("CREATE TABLE"), std::string::npos) << run.err;
  // Not the geodatabase's own table, which is there: the server asks CREATE TABLE IF NOT EXISTS
  // for the right before it looks.
  EXPECT_EQ(run.err.find("gdb_sequences"), std::string::npos) << run.err;
  EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
}

// A login that may use the schema but not read its tables is told the right it lacks: a read
// the server refused is never taken for a survey dataset that is not there, to be made.
TEST_F(SurveyImportCommandTest, a_refused_read_names_the_right_and_is_never_taken_for_missing) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string& name = schema.Connection().schema;
  ASSERT_EQ(Run({"import", book_, gdb::ServerConnectionText(schema.Connection())}).status,
            hosts::kExitImported);
  gdb::testing::ServerLogin reader(*cluster, "nor");
  gdb::Database::Open(schema.Connection())
      ->Execute("GRANT USAGE ON SCHEMA " + gdb::Database::QuoteIdentifier(name) + " TO " +
                gdb::Database::QuoteIdentifier(reader.Name()));
  const CommandRun run = Run({"import", book_, gdb::ServerConnectionText(reader.Connection(name))});
  EXPECT_EQ(run.status, hosts::kExitGeodatabaseNotWritable);
  EXPECT_NE(run.err.find("the login '" + reader.Name() + "' lacks the SELECT right on the table '"),
            std::string::npos)
      << run.err;
  for (const char* misread : {"cannot make", "aborted", "COMMIT", "does not exist"})
    EXPECT_EQ(run.err.find(misread), std::string::npos) << run.err;
  EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

// A COMMIT the server refuses is said with the server's reason, and nothing stays.
TEST_F(SurveyImportCommandTest, a_commit_the_server_refuses_is_said_with_its_reason) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  ASSERT_EQ(Run({"import", book_, connection}).status, hosts::kExitImported);
  const std::string before = StoredContents(connection);
  // Checked only as the transaction commits.
  gdb::Database::Open(schema.Connection())
      ->Execute(
          "CREATE FUNCTION audit_closed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
          "EXCEPTION 'the survey is closed for its audit'; END $$; CREATE CONSTRAINT TRIGGER "
          "audit AFTER INSERT ON \"Survey_Points\" DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
          "EXECUTE FUNCTION audit_closed()");
  const CommandRun run = Run({"import", book_, connection});
  EXPECT_EQ(run.status, hosts::kExitImportFailed);
  EXPECT_NE(run.err.find("the geodatabase refused the import"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the survey is closed for its audit"), std::string::npos) << run.err;
  EXPECT_EQ(StoredContents(connection), before);
}

// Guards a fault: a failed position pass was taken for success, and on a server its points were
// stored without positions with exit status 0. A failure of the pass, or of the points' write
// once its rows are written, fails the import on either engine, says so, and leaves the
// geodatabase as it was.
TEST_F(SurveyImportCommandTest, a_failed_merge_step_fails_the_import_on_either_engine) {
  const struct Case {
    const char* failing;
    int nth;
    std::string said;
  } cases[] = {
      {"ProvisionalEngine.Run", 1,
       "  DataExchangeMerger, merge survey points: Failed to compute the provisional positions\n"},
      // The coordinates' write is the first, the points' the second.
      {"SurveyDataset.StoreObjects", 2,
       "  The disk is full\n"
       "  DataExchangeMerger, merge survey points: Failed to store survey object\n"},
  };
  const std::vector<std::string> geodatabases = OnBothEngines();
  for (const std::string& geodatabase : geodatabases) {
    SCOPED_TRACE(geodatabase);
    ASSERT_EQ(Run({"import", book_, geodatabase}).status, hosts::kExitImported);
    const std::string before = StoredContents(geodatabase);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.failing);
      // Into a new survey beside the first: its point 11 is placed by the pass.
      com::testing::FailCall(c.failing, E_FAIL, c.nth, 1, "The disk is full");
      const CommandRun run = Run({"import", book_, geodatabase});
      com::testing::ClearFailures();
      EXPECT_EQ(run.status, hosts::kExitImportFailed) << run.out;
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_TRUE(
          run.err.ends_with("corvane-survey: the import failed; the geodatabase is as it was\n"))
          << run.err;
      EXPECT_EQ(StoredContents(geodatabase), before);
    }
  }
}

}  // namespace survey_import_command
