#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "com/ComError.h"
#include "datasource/ConnectionText.h"
#include "datasource/OdbcConnectionText.h"
#include "gdb/DataAccessObjects.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/testing/ServerCluster.h"
#include "win/testing/ScopedTempDir.h"

namespace {

TEST(OdbcConnectionText, links_to_odbc_become_odbc_texts_and_others_name_files) {
  const struct {
    const char* link;
    const char* odbc;
  } cases[] = {
      {"Provider=MSDASQL.1;Persist Security Info=False;User ID=ann;Password=pw;Data Source=Parcels",
       "UID=ann;PWD=pw;DSN=Parcels;"},
      {"Provider=MSDASQL;Extended Properties=\"DSN=Parcels;UID=ann\";Initial Catalog=gis",
       "DSN=Parcels;UID=ann;DATABASE=gis;"},
      {"DSN=Parcels;UID=ann", "DSN=Parcels;UID=ann;"},
      {"Driver=SQLite3;Database={/data/a;b.db}", "Driver=SQLite3;Database={/data/a;b.db};"},
      {"Provider=SQLite;Data Source=/data/parcels.db", ""},
      {"Data Source=/data/parcels.db", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gdb::OdbcTextOfDataLink(c.link), c.odbc) << c.link;
  EXPECT_EQ(gdb::OdbcTextOfName("Parcels"), "DSN=Parcels;");
  for (const char* name : {"", "Parcels;Driver=x", "{Parcels}", "a=b"})
    EXPECT_EQ(gdb::OdbcTextOfName(name), "") << name;
  // A driver's message that repeats a password shows it masked.
  EXPECT_EQ(
      gdb::WithPasswordValuesMasked("no login for ann with s3cret (s3cret)", "UID=ann;PWD=s3cret"),
      "no login for ann with ******** (********)");
}

// An ODBC configuration of the tests' own, naming the SQLite driver and one data source. It is
// made once: the driver manager reads the configuration files once while its configuration
// library stays loaded, which it does here (see SetUpTestSuite).
class OdbcDataSource : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::string(CORVANE_SQLITE_ODBC_DRIVER).empty()) return;
    // The driver loads the configuration library at each connection and unloads it at the
    // disconnect; held here, what it leaks is told as its own (tools/lsan-odbc.supp).
    static void* const kConfigurationLibrary = dlopen("libodbcinst.so.2", RTLD_NOW);
    (void)kConfigurationLibrary;
    dir_ = std::make_unique<win::testing::ScopedTempDir>();
    path_ = dir_->File("parcels.db");
    auto db = gdb::Database::Open(path_, true);
    db->Execute(
        "CREATE TABLE parcels (id INTEGER PRIMARY KEY, name TEXT, area REAL, zone SMALLINT, "
        "surveyed DATE);"
        "INSERT INTO parcels VALUES (1, 'O''Brien', 120.5, 3, '2024-05-02');"
        "INSERT INTO parcels VALUES (2, 'Miller', 80.0, 4, NULL);"
        "CREATE VIEW large AS SELECT name FROM parcels WHERE area > 100;");
    std::ofstream(dir_->File("odbcinst.ini"))
        << "[SQLite3]\nDriver=" << CORVANE_SQLITE_ODBC_DRIVER
        << "\n[PostgreSQL]\nDriver=" << CORVANE_POSTGRES_ODBC_DRIVER << "\n";
    std::ofstream(dir_->File("odbc.ini"))
        << "[Parcels]\nDriver=SQLite3\nDatabase=" << path_ << "\n";
    Set("ODBCSYSINI", dir_->Path());
    Set("ODBCINI", dir_->File("odbc.ini"));
  }
  static void TearDownTestSuite() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    saved_.clear();
    dir_.reset();
  }
  void SetUp() override {
    if (!dir_) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }
  static void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  static std::shared_ptr<gdb::DataSource> Parcels() {
    return gdb::DataSource::Open(gdb::DataSourceKind::OdbcName, "Parcels");
  }

  static inline std::unique_ptr<win::testing::ScopedTempDir> dir_;
  static inline std::string path_;
  static inline std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(OdbcDataSource, names_and_links_reach_the_database_through_the_driver) {
  std::ofstream(dir_->File("parcels.udl")) << "[oledb]\nProvider=MSDASQL.1;Data Source=Parcels\n";
  const struct {
    gdb::DataSourceKind kind;
    std::string connection;
  } cases[] = {
      {gdb::DataSourceKind::OdbcName, "Parcels"},
      {gdb::DataSourceKind::DataLink, "Provider=MSDASQL.1;Data Source=Parcels"},
      {gdb::DataSourceKind::DataLink, "File Name=" + dir_->File("parcels.udl")},
      {gdb::DataSourceKind::DataLink, "Driver=SQLite3;Database=" + path_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    auto source = gdb::DataSource::Open(c.kind, c.connection);
    EXPECT_EQ(source->Db(), nullptr);  // not the file opened directly
    EXPECT_EQ(source->TableNames(false), (std::vector<std::string>{"large", "parcels"}));
    gdb::Query query = source->Prepare(gdb::DataSource::SelectAllSql("large"));
    query.Execute();
    EXPECT_EQ(query.Value("NAME"), com::Variant("O'Brien"));
  }
}

// The editor's test of a link file: the connection opens through the driver, or says why not.
TEST_F(OdbcDataSource, a_link_file_to_odbc_opens_its_connection) {
  std::ofstream(dir_->File("reach.udl")) << "[oledb]\nProvider=MSDASQL.1;Data Source=Parcels\n";
  std::ofstream(dir_->File("miss.udl")) << "[oledb]\nProvider=MSDASQL.1;Data Source=Nowhere\n";
  for (auto [file, state] : {std::pair{"reach.udl", 1}, {"miss.udl", 0}}) {
    auto connection = gdb::NewAdoConnection();
    HRESULT hr =
        connection->Open(com::Bstr("File Name=" + dir_->File(file)), com::Bstr(), com::Bstr(), -1);
    EXPECT_EQ(SUCCEEDED(hr), state == 1) << file;
    int32_t open = -1;
    ASSERT_EQ(S_OK, connection->State(&open));
    EXPECT_EQ(open, state) << file;
  }
}

TEST_F(OdbcDataSource, values_are_bound_and_checked_against_their_columns) {
  auto source = Parcels();
  gdb::Query query =
      source->Prepare("SELECT * FROM parcels WHERE area > ? AND name <> ?#Area:,Name");
  ASSERT_EQ(query.ParameterCount(), 2);
  EXPECT_EQ(query.DeclaredParameters(),
            (std::vector<gdb::DeclaredParameter>{{"Area", false}, {"Name", true}}));
  try {
    query.SetParameterValues({com::Variant("large"), com::Variant("x")});
    FAIL() << "a text against a numeric column was accepted";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), gdb::kTypeMismatch);
    EXPECT_NE(e.Description().find("area"), std::string::npos);
  }
  query.SetParameterValues({com::Variant("100"), com::Variant("x")});
  query.Execute();
  EXPECT_EQ(query.Value("id"), com::Variant(int32_t(1)));
  EXPECT_EQ(query.Value("area"), com::Variant(120.5));
  EXPECT_EQ(query.Value("surveyed"), com::Variant("2024-05-02"));
  query.MoveNext();
  EXPECT_TRUE(query.IsAfterLast());
  EXPECT_EQ(query.FieldTypes(), (std::vector<int32_t>{1, 4, 3, 0, 5}));

  // Dates are compared as texts.
  gdb::Query since = source->Prepare("SELECT name FROM parcels WHERE surveyed >= ?");
  since.SetParameterValues({com::Variant("2024-05-01")});
  since.Execute();
  EXPECT_EQ(since.Value("name"), com::Variant("O'Brien"));

  gdb::Query byName = source->Prepare("SELECT id FROM parcels WHERE name = ?");
  for (auto [name, rows] : {std::pair{"O'Brien", 1}, {"O'Brien' OR '1'='1", 0}}) {
    byName.SetParameterValues({com::Variant(name)});
    int found = 0;
    for (byName.Execute(); !byName.IsAfterLast(); byName.MoveNext()) ++found;
    EXPECT_EQ(found, rows) << name;
  }
  // A number against a text column is compared as the database does; integers bind as such.
  byName.SetParameterValues({com::Variant(int32_t(5))});
  byName.Execute();
  EXPECT_TRUE(byName.IsAfterLast());
  gdb::Query byZone = source->Prepare("SELECT name FROM parcels WHERE zone = ?");
  byZone.SetParameterValues({com::Variant(int32_t(4))});
  byZone.Execute();
  EXPECT_EQ(byZone.Value("name"), com::Variant("Miller"));
}

TEST_F(OdbcDataSource, only_one_reading_select_is_prepared) {
  auto source = Parcels();
  for (const char* sql : {"DELETE FROM parcels", "SELECT 1; DROP TABLE parcels",
                          "SELECT * INTO copy FROM parcels", "not sql at all"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(source->Prepare(sql), com::ComError);
  }
  gdb::Query second = source->Prepare("SELECT name AS n FROM parcels WHERE id = 2");
  second.Execute();
  EXPECT_EQ(second.Value("n"), com::Variant("Miller"));
}

// A PostgreSQL server's dollar-quoted and escape strings hide a "?", a "#" and a statement, as
// the server reads them: the one parameter still meets its numeric column, so text is refused.
TEST_F(OdbcDataSource, a_postgresql_source_reads_its_strings_as_the_server_does) {
  if (std::string(CORVANE_POSTGRES_ODBC_DRIVER).empty())
    GTEST_SKIP() << "the PostgreSQL ODBC driver is not installed";
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const gdb::ServerConnection& server = schema.Connection();
  gdb::Database::Open(server)->Execute(
      "CREATE TABLE parcels (name text, note text, area double precision);"
      "INSERT INTO parcels VALUES ('O''Brien', 'corner', 120.5), ('Miller', '', 80)");
  // The schema is the connection's search path, as a user's own tables are; the login's password
  // comes from the cluster's password file.
  const std::string text = "Driver=PostgreSQL;Servername=" + server.host +
                           ";Port=" + std::to_string(server.port) + ";Database=" + server.database +
                           ";UID=" + server.user + ";ConnSettings=SET search_path TO " +
                           server.schema;
  auto source = gdb::DataSource::Open(gdb::DataSourceKind::DataLink, text);
  for (const char* sql : {
           "SELECT name FROM parcels WHERE note <> $$it's ?#$$ AND area > ?#Area:",
           "SELECT name FROM parcels WHERE note <> $n$ ?' $$ $n$ AND area > ?",
           "SELECT name FROM parcels WHERE note <> E'it\\'s ?' AND area > ?",
           "SELECT $t$; DELETE FROM parcels$t$ AS d, name FROM parcels WHERE area > ?",
       }) {
    SCOPED_TRACE(sql);
    gdb::Query query = source->Prepare(sql);
    ASSERT_EQ(query.ParameterCount(), 1);
    try {
      query.SetParameterValues({com::Variant("large")});
      ADD_FAILURE() << "a text against a numeric column was accepted";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), gdb::kTypeMismatch);
      EXPECT_NE(e.Description().find("'area'"), std::string::npos) << e.Description();
    }
    query.SetParameterValues({com::Variant("100")});
    query.Execute();
    EXPECT_EQ(query.Value("name"), com::Variant("O'Brien"));
  }
  EXPECT_EQ(source->Prepare("SELECT 1 AS one FROM parcels#Area:").DeclaredParameters(),
            (std::vector<gdb::DeclaredParameter>{{"Area", false}}));
  EXPECT_THROW(source->Prepare("SELECT 1; DELETE FROM parcels"), com::ComError);
}

TEST_F(OdbcDataSource, a_failed_connection_says_why_without_the_password) {
  const struct {
    gdb::DataSourceKind kind;
    const char* connection;
  } cases[] = {
      {gdb::DataSourceKind::OdbcName, "Nowhere"},
      {gdb::DataSourceKind::DataLink, "Provider=MSDASQL;Data Source=Nowhere;Password=s3cret"},
      {gdb::DataSourceKind::DataLink, "Driver=NoSuchDriver;UID=ann;PWD=s3cret"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    try {
      gdb::DataSource::Open(c.kind, c.connection);
      FAIL() << "connected";
    } catch (const com::ComError& e) {
      EXPECT_NE(e.Description().find("cannot be reached: "), std::string::npos);
      EXPECT_EQ(e.Description().find("s3cret"), std::string::npos) << e.Description();
    }
  }
}

}  // namespace
