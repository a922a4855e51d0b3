#include "gdb/DataSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"
#include "win/testing/ScopedTempDir.h"

namespace {

// Where the data source's tables are: an SQLite file opened as an Access file, or a geodatabase
// on the test server reached by a geodatabase source (its connection text) or by a database
// connection (a connection file).
enum class Place { File, ServerGeodatabase, ServerConnection };

std::string PlaceName(const ::testing::TestParamInfo<Place>& info) {
  switch (info.param) {
    case Place::File:
      return "File";
    case Place::ServerGeodatabase:
      return "ServerGeodatabase";
    case Place::ServerConnection:
      return "ServerConnection";
  }
  return {};
}

class DataSourceTest : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    constexpr const char* kTables =
        "CREATE TABLE parcels (id INTEGER PRIMARY KEY, name TEXT, area REAL, zone SMALLINT, "
        "note TEXT);"
        "INSERT INTO parcels VALUES (1, 'O''Brien', 120.5, 3, NULL);"
        "INSERT INTO parcels VALUES (2, 'Miller', 80.0, 4, 'corner');"
        "CREATE TABLE \"odd \"\"name\" (x INTEGER);";
    if (GetParam() == Place::File) {
      path_ = dir_.Path() + "/network.mdb";
      gdb::Database::Open(path_, true)->Execute(kTables);
      source_ = gdb::DataSource::Open(gdb::DataSourceKind::AccessFile, path_);
      return;
    }
    const std::string location = NewGeodatabase();
    if (location.empty()) return;
    workspace_ = gdb::OpenWorkspace(location);
    gdb::ConnectionOf(workspace_.Get())->Execute(kTables);
    source_ = OpenGeodatabaseSource(location);
  }

  // A new, empty geodatabase: a file, or a schema of its own on the server; "" with the test
  // skipped where no server starts.
  std::string NewGeodatabase() {
    if (GetParam() == Place::File) {
      std::string path = dir_.Path() + "/survey.gpkg";
      gdb::CreateWorkspace(path);
      return path;
    }
    gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
    if (!cluster) return {};
    schemas_.push_back(std::make_unique<gdb::testing::ServerSchema>(*cluster));
    std::string location = gdb::ServerConnectionText(schemas_.back()->Connection());
    gdb::CreateWorkspace(location);
    return location;
  }

  // The data source of the place's kind on a geodatabase.
  std::shared_ptr<gdb::DataSource> OpenGeodatabaseSource(const std::string& location) {
    if (GetParam() != Place::ServerConnection)
      return gdb::DataSource::Open(gdb::DataSourceKind::Geodatabase, location);
    std::string file = dir_.Path() + "/gis" + std::to_string(schemas_.size()) + ".sde";
    std::ofstream(file) << location << "\n";
    return gdb::DataSource::Open(gdb::DataSourceKind::DatabaseConnection, file);
  }

  bool OnServer() const { return GetParam() != Place::File; }

  win::testing::ScopedTempDir dir_;
  std::string path_;
  std::vector<std::unique_ptr<gdb::testing::ServerSchema>> schemas_;
  com::ComPtr<IDataWorkspace> workspace_;  // released before its schema goes
  std::shared_ptr<gdb::DataSource> source_;
};

INSTANTIATE_TEST_SUITE_P(Places, DataSourceTest,
                         ::testing::Values(Place::File, Place::ServerGeodatabase,
                                           Place::ServerConnection),
                         PlaceName);

// What only a file or only a server has, the tables as above.
using DataSourceFileTest = DataSourceTest;
INSTANTIATE_TEST_SUITE_P(File, DataSourceFileTest, ::testing::Values(Place::File), PlaceName);
using DataSourceServerTest = DataSourceTest;
INSTANTIATE_TEST_SUITE_P(Server, DataSourceServerTest, ::testing::Values(Place::ServerGeodatabase),
                         PlaceName);

TEST_P(DataSourceFileTest, every_kind_opens_its_sqlite_file) {
  // A data link file as written by the link editor: UTF-16 with a byte order mark.
  std::string link = dir_.Path() + "/network.udl";
  {
    std::u16string text =
        u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
        u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
    for (char c : path_) text += static_cast<char16_t>(c);
    text += u";Persist Security Info=False\r\n";
    std::ofstream out(link, std::ios::binary);
    out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
    for (char16_t u : text) out.put(static_cast<char>(u & 0xFF)).put(static_cast<char>(u >> 8));
  }
  std::string connectionFile = dir_.Path() + "/server.sde";
  std::ofstream(connectionFile) << "SERVER=gis01\nINSTANCE=5151\nDATABASE=" << path_ << "\n";
  struct Case {
    gdb::DataSourceKind kind;
    std::string connection;
  } cases[] = {
      {gdb::DataSourceKind::AccessFile, path_},
      {gdb::DataSourceKind::DataLink, "File Name=" + link},
      {gdb::DataSourceKind::DataLink, link},
      {gdb::DataSourceKind::DataLink, "Provider=SQLite;Data Source=" + path_},
      {gdb::DataSourceKind::DatabaseConnection, connectionFile},
      {gdb::DataSourceKind::DatabaseConnection, "SERVER=gis01;DATABASE=" + path_ + ";USER=sa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    auto source = gdb::DataSource::Open(c.kind, c.connection);
    EXPECT_EQ(source->TableNames(false), (std::vector<std::string>{"odd \"name", "parcels"}));
  }
  EXPECT_THROW(gdb::DataSource::Open(gdb::DataSourceKind::AccessFile, dir_.Path() + "/none.mdb"),
               com::ComError);
  EXPECT_THROW(gdb::DataSource::Open(gdb::DataSourceKind::DatabaseConnection, "SERVER=x"),
               com::ComError);
}

// A text or file with a HOST entry names a server geodatabase; one without names a file by its
// DATABASE entry (above).
TEST_P(DataSourceServerTest, both_kinds_open_a_server_geodatabase_by_text_or_file) {
  const std::string text = gdb::ServerConnectionText(schemas_.front()->Connection());
  const std::string sde = dir_.Path() + "/gis.sde";
  gdb::WriteServerConnectionFile(sde, schemas_.front()->Connection());
  // A connection file of the database connection kind may have any name and comment lines.
  const std::string conn = dir_.Path() + "/gis.txt";
  std::ofstream(conn) << "[connection]\n; the survey office's server\n"
                      << text.substr(0, text.find(';')) << "\n"
                      << text.substr(text.find(';') + 1) << "\n";
  struct Case {
    gdb::DataSourceKind kind;
    std::string connection;
  } cases[] = {
      {gdb::DataSourceKind::Geodatabase, text},
      {gdb::DataSourceKind::Geodatabase, sde},
      {gdb::DataSourceKind::DatabaseConnection, text},
      {gdb::DataSourceKind::DatabaseConnection, conn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    auto source = gdb::DataSource::Open(c.kind, c.connection);
    EXPECT_EQ(source->TableNames(false), (std::vector<std::string>{"odd \"name", "parcels"}));
    EXPECT_EQ(source->Db(), gdb::ConnectionOf(workspace_.Get()));
    EXPECT_EQ(gdb::DataSource::FileOf(c.kind, c.connection), "");
  }
  for (const char* wrong : {"HOST=db01;USER=ann", "HOST=db01;DATABASE=gis;Password=s3cret"}) {
    SCOPED_TRACE(wrong);
    try {
      gdb::DataSource::Open(gdb::DataSourceKind::DatabaseConnection, wrong);
      ADD_FAILURE() << "opened";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Description().find("s3cret"), std::string::npos) << e.Description();
    }
  }
}

TEST_P(DataSourceServerTest, a_failed_login_names_server_and_user_never_the_password) {
  const std::string password = "not-the-password-4711";
  gdb::testing::ScopedEnvironment environment("PGPASSWORD", password);
  gdb::ServerConnection stranger = schemas_.front()->Connection();
  stranger.user = "nobody_here";
  for (auto kind : {gdb::DataSourceKind::Geodatabase, gdb::DataSourceKind::DatabaseConnection}) {
    try {
      gdb::DataSource::Open(kind, gdb::ServerConnectionText(stranger));
      ADD_FAILURE() << "a login without its password was let in";
    } catch (const com::ComError& e) {
      const std::string& message = e.Description();
      EXPECT_NE(message.find(stranger.host + ":" + std::to_string(stranger.port)),
                std::string::npos)
          << message;
      EXPECT_NE(message.find("nobody_here"), std::string::npos) << message;
      EXPECT_EQ(message.find(password), std::string::npos) << message;
    }
  }
}

TEST_P(DataSourceTest, a_geodatabase_source_sees_the_open_edit_session) {
  std::string location = NewGeodatabase();
  auto workspace = gdb::OpenWorkspace(location);
  auto db = gdb::ConnectionOf(workspace.Get());
  db->Execute("CREATE TABLE points (name TEXT)");
  auto edit = workspace.As<IWorkspaceEdit>();
  edit->StartEditing(VARIANT_FALSE);
  db->Run("INSERT INTO points VALUES (?)", {com::Variant("P1")});
  auto source = OpenGeodatabaseSource(location);
  // A query the engine refuses leaves the session as it was (a server would spoil the rest of
  // its transaction).
  EXPECT_THROW(source->Prepare("SELECT name FROM no_such_table"), com::ComError);
  gdb::Query query = source->Prepare("SELECT name FROM points");
  query.Execute();
  EXPECT_EQ(query.Value("NAME"), com::Variant("P1"));
  edit->StopEditing(VARIANT_FALSE);
  auto names = source->TableNames(true);
  EXPECT_NE(std::find(names.begin(), names.end(), "gpkg_contents"), names.end());
  auto userTables = source->TableNames(false);
  EXPECT_EQ(userTables, (std::vector<std::string>{"points"}));
}

TEST_P(DataSourceTest, only_row_returning_selects_are_prepared) {
  for (const char* sql :
       {"DELETE FROM parcels", "UPDATE parcels SET area = 0", "PRAGMA table_info(parcels)",
        "SELECT 1; DROP TABLE parcels", "DROP TABLE parcels", "not sql at all"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(source_->Prepare(sql), com::ComError);
  }
  EXPECT_EQ(source_->Prepare("SELECT COUNT(*) AS n FROM parcels").ParameterCount(), 0);
}

TEST_P(DataSourceTest, values_are_bound_and_checked_against_their_columns) {
  gdb::Query query = source_->Prepare("SELECT name FROM parcels WHERE area > ? AND name <> ?");
  ASSERT_EQ(query.ParameterCount(), 2);
  try {
    query.SetParameterValues({com::Variant("large"), com::Variant("x")});
    FAIL() << "a text against a numeric column was accepted";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), gdb::kTypeMismatch);
    EXPECT_NE(e.Description().find("area"), std::string::npos);
  }
  query.SetParameterValues({com::Variant("100"), com::Variant("x")});  // reads as a number
  query.Execute();
  EXPECT_EQ(query.Value("name"), com::Variant("O'Brien"));

  gdb::Query byName = source_->Prepare("SELECT id FROM parcels WHERE name = ?");
  for (auto [name, rows] : {std::pair{"O'Brien", 1}, {"O'Brien' OR '1'='1", 0}}) {
    byName.SetParameterValues({com::Variant(name)});
    byName.Execute();
    int found = 0;
    for (; !byName.IsAfterLast(); byName.MoveNext()) ++found;
    EXPECT_EQ(found, rows) << name;
  }
  // A number against a text column is compared as the database does.
  byName.SetParameterValues({com::Variant(int32_t(5))});
  EXPECT_NO_THROW(byName.Execute());
  EXPECT_TRUE(byName.IsAfterLast());
  source_->Db()->Run("INSERT INTO parcels (id, name) VALUES (3, '7')");
  byName.SetParameterValues({com::Variant(int32_t(7))});
  byName.Execute();
  EXPECT_EQ(byName.Value("id"), com::Variant(int32_t(3)));
  EXPECT_THROW(byName.SetParameterValues({}), com::ComError);

  // Dates are kept as texts and compared as such; decimals are numbers.
  // A server has no DATETIME.
  source_->Db()->Execute(OnServer() ? "CREATE TABLE visits (day timestamp, cost numeric(8,2))"
                                    : "CREATE TABLE visits (day DATETIME, cost DECIMAL(8,2))");
  gdb::Query visits = source_->Prepare("SELECT * FROM visits WHERE day >= ? AND cost < ?");
  EXPECT_NO_THROW(visits.SetParameterValues({com::Variant("2024-05-01"), com::Variant("12.50")}));
  EXPECT_THROW(visits.SetParameterValues({com::Variant("2024-05-01"), com::Variant("cheap")}),
               com::ComError);
}

TEST_P(DataSourceTest, element_type_queries_with_declared_parameters) {
  using Declared = std::vector<gdb::DeclaredParameter>;
  // The texts the designer builds: conditions " = ?" joined by " AND ", the
  // parameters declared after "#", a ":" after each that is not text.
  gdb::Query query =
      source_->Prepare("SELECT * FROM parcels WHERE name = ? AND zone = ?#Owner,Zone:");
  EXPECT_EQ(query.SqlText(), "SELECT * FROM parcels WHERE name = ? AND zone = ?");
  EXPECT_EQ(query.DeclaredParameters(), (Declared{{"Owner", true}, {"Zone", false}}));
  query.SetParameterValues({com::Variant(int32_t(0)), com::Variant(int32_t(0))});
  query.Execute();
  EXPECT_TRUE(query.IsAfterLast());
  EXPECT_EQ(query.FieldNames().size(), 5u);

  // Whether a parameter takes a text: "TestText" opens against a text column only.
  gdb::Query test = source_->Prepare("SELECT * FROM parcels WHERE name = ? AND zone = ?");
  EXPECT_THROW(test.SetParameterValues({com::Variant("TestText")}), com::ComError);
  EXPECT_NO_THROW(test.SetParameterValues({com::Variant("TestText"), com::Variant("3")}));
  EXPECT_THROW(test.SetParameterValues({com::Variant("Miller"), com::Variant("TestText")}),
               com::ComError);

  // A "#" inside a quoted text declares nothing; a "where" the designer does
  // not recognise gives a text that does not prepare.
  gdb::Query quoted = source_->Prepare("SELECT * FROM parcels WHERE note <> '#1' AND id = ?");
  EXPECT_TRUE(quoted.DeclaredParameters().empty());
  EXPECT_EQ(quoted.ParameterCount(), 1);
  EXPECT_THROW(source_->Prepare("SELECT * FROM parcels where id > 0 WHERE name = ?"),
               com::ComError);
}

TEST_P(DataSourceTest, cursor_states_and_values) {
  gdb::Query query = source_->Prepare(gdb::DataSource::SelectAllSql("parcels"));
  EXPECT_TRUE(query.IsBeforeFirst());
  EXPECT_FALSE(query.IsOpen());
  query.Execute();
  EXPECT_FALSE(query.IsBeforeFirst());
  EXPECT_EQ(query.Value("id"), com::Variant(int32_t(1)));
  EXPECT_TRUE(query.Value("note").IsNull());
  EXPECT_THROW(query.Value("missing"), com::ComError);
  query.MoveNext();
  query.MoveNext();
  EXPECT_TRUE(query.IsAfterLast());
  EXPECT_TRUE(query.Value("id").IsNull());
  query.Execute();  // again from the first row
  EXPECT_EQ(query.Value("id"), com::Variant(int32_t(1)));
  query.Close();
  query.Close();
  EXPECT_EQ(query.FieldNames(), (std::vector<std::string>{"id", "name", "area", "zone", "note"}));
  // A server's REAL is single precision.
  EXPECT_EQ(query.FieldTypes(), (std::vector<int32_t>{1, 4, OnServer() ? 2 : 3, 0, 4}));

  gdb::Query odd = source_->Prepare(gdb::DataSource::SelectAllSql("odd \"name"));
  odd.Execute();
  EXPECT_TRUE(odd.IsAfterLast());
}

// A view whose name holds "select" once gave its text from that word on.
TEST_P(DataSourceTest, a_stored_query_is_the_text_after_as) {
  source_->Db()->Execute(
      "CREATE VIEW \"selected as of now\" AS /* big */ SELECT name FROM parcels WHERE area > 90");
  const std::string stored = source_->StoredQueryText("Selected As Of Now");
  // A server keeps the query as it rewrote it.
  if (!OnServer()) {
    EXPECT_EQ(stored, "SELECT name FROM parcels WHERE area > 90");
  }
  gdb::Query query = source_->Prepare(stored);
  query.Execute();
  EXPECT_EQ(query.Value("name"), com::Variant("O'Brien"));
  query.MoveNext();
  EXPECT_TRUE(query.IsAfterLast());
  EXPECT_EQ(source_->StoredQueryText("parcels"), "");
}

}  // namespace
