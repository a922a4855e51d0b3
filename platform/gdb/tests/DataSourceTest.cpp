#include "gdb/DataSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/Workspaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

class DataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.Path() + "/network.mdb";
    auto db = gdb::Database::Open(path_, true);
    db->Execute(
        "CREATE TABLE parcels (id INTEGER PRIMARY KEY, name TEXT, area REAL, zone SMALLINT, "
        "note TEXT);"
        "INSERT INTO parcels VALUES (1, 'O''Brien', 120.5, 3, NULL);"
        "INSERT INTO parcels VALUES (2, 'Miller', 80.0, 4, 'corner');"
        "CREATE TABLE \"odd \"\"name\" (x INTEGER);");
    source_ = gdb::DataSource::Open(gdb::DataSourceKind::AccessFile, path_);
  }

  win::testing::ScopedTempDir dir_;
  std::string path_;
  std::shared_ptr<gdb::DataSource> source_;
};

TEST_F(DataSourceTest, every_kind_opens_its_sqlite_file) {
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

TEST_F(DataSourceTest, a_geodatabase_source_sees_the_open_edit_session) {
  std::string gdbPath = dir_.Path() + "/survey.gpkg";
  auto workspace = gdb::CreateWorkspace(gdbPath);
  auto db = gdb::ConnectionOf(workspace.Get());
  db->Execute("CREATE TABLE points (name TEXT)");
  auto edit = workspace.As<IWorkspaceEdit>();
  edit->StartEditing(VARIANT_FALSE);
  db->Run("INSERT INTO points VALUES (?)", {com::Variant("P1")});
  auto source = gdb::DataSource::Open(gdb::DataSourceKind::Geodatabase, gdbPath);
  gdb::Query query = source->Prepare("SELECT name FROM points");
  query.Execute();
  EXPECT_EQ(query.Value("NAME"), com::Variant("P1"));
  edit->StopEditing(VARIANT_FALSE);
  auto names = source->TableNames(true);
  EXPECT_NE(std::find(names.begin(), names.end(), "gpkg_contents"), names.end());
  auto userTables = source->TableNames(false);
  EXPECT_EQ(userTables, (std::vector<std::string>{"points"}));
}

TEST_F(DataSourceTest, only_row_returning_selects_are_prepared) {
  for (const char* sql :
       {"DELETE FROM parcels", "UPDATE parcels SET area = 0", "PRAGMA table_info(parcels)",
        "SELECT 1; DROP TABLE parcels", "DROP TABLE parcels", "not sql at all"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(source_->Prepare(sql), com::ComError);
  }
  EXPECT_EQ(source_->Prepare("SELECT COUNT(*) AS n FROM parcels").ParameterCount(), 0);
}

TEST_F(DataSourceTest, values_are_bound_and_checked_against_their_columns) {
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
  EXPECT_THROW(byName.SetParameterValues({}), com::ComError);

  // Dates are kept as texts and compared as such; decimals are numbers.
  source_->Db()->Execute("CREATE TABLE visits (day DATETIME, cost DECIMAL(8,2))");
  gdb::Query visits = source_->Prepare("SELECT * FROM visits WHERE day >= ? AND cost < ?");
  EXPECT_NO_THROW(visits.SetParameterValues({com::Variant("2024-05-01"), com::Variant("12.50")}));
  EXPECT_THROW(visits.SetParameterValues({com::Variant("2024-05-01"), com::Variant("cheap")}),
               com::ComError);
}

TEST_F(DataSourceTest, element_type_queries_with_declared_parameters) {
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

TEST_F(DataSourceTest, cursor_states_and_values) {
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
  EXPECT_EQ(query.FieldTypes(), (std::vector<int32_t>{1, 4, 3, 0, 4}));

  gdb::Query odd = source_->Prepare(gdb::DataSource::SelectAllSql("odd \"name"));
  odd.Execute();
  EXPECT_TRUE(odd.IsAfterLast());
}

// A view whose name holds "select" once gave its text from that word on.
TEST_F(DataSourceTest, a_stored_query_is_the_text_after_as) {
  source_->Db()->Execute(
      "CREATE VIEW \"selected as of now\" AS /* big */ SELECT name FROM parcels WHERE area > 90");
  EXPECT_EQ(source_->StoredQueryText("Selected As Of Now"),
            "SELECT name FROM parcels WHERE area > 90");
  EXPECT_EQ(source_->StoredQueryText("parcels"), "");
}

}  // namespace
