// A connection to the test program's own PostgreSQL server: bound values, PostGIS, logins.
#include "gdb/ServerDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/testing/ServerCluster.h"

namespace {

using gdb::testing::ServerTest;

// Sets (or, with no value, clears) an environment variable for a scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ServerTest, RunsStatementsWithTheirValuesBound) {
  auto db = gdb::ServerDatabase::Connect(cluster_->Connection());
  const std::string hostile = "x'); DROP TABLE t; --";
  gdb::ServerRows rows = db->Run("SELECT $1::int + 1 AS answer, $2::text, $3::text IS NULL",
                                 {"41", hostile, std::nullopt});
  ASSERT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rows.ColumnName(0), "answer");
  EXPECT_EQ(rows.Int64(0, 0), 42);
  EXPECT_EQ(rows.Text(0, 1), hostile);
  EXPECT_EQ(rows.Text(0, 2), "t");

  // A name quoted through the one helper, values through a kept statement.
  const std::string table = gdb::Database::QuoteIdentifier("crew \"notes\"; x");
  db->Run("CREATE TEMPORARY TABLE " + table + " (id int, note text)");
  for (int id = 1; id <= 3; ++id)
    EXPECT_EQ(db->RunKept("INSERT INTO " + table + " VALUES ($1, $2)",
                          {std::to_string(id), "note " + std::to_string(id)})
                  .Changed(),
              1);
  EXPECT_EQ(db->Run("SELECT note FROM " + table + " WHERE id = $1", {"2"}).Text(0, 0), "note 2");

  EXPECT_THROW(db->Run("SELECT $1::int", {"not a number"}), com::ComError);
  EXPECT_THROW(db->Run("SELECT $1::text", {std::string("a\0b", 3)}), com::ComError);
}

TEST_F(ServerTest, HasPostgis) {
  auto db = gdb::ServerDatabase::Connect(cluster_->Connection());
  EXPECT_FALSE(db->Run("SELECT postgis_version()").Text(0, 0).empty());
  EXPECT_EQ(
      db->Run("SELECT ST_AsText(ST_Transform(ST_GeomFromText($1, 4326), 4326))", {"POINT(7 46)"})
          .Text(0, 0),
      "POINT(7 46)");
}

struct LoginCase {
  const char* what;
  std::optional<std::string> environmentPassword;
  bool withPasswordFile;
  std::string user;  // "" for the cluster's login
  bool accepted;
};

TEST_F(ServerTest, FindsThePasswordAsTheClientDoesAndNamesWhomARefusalConcerns) {
  const std::string right = cluster_->Password();
  const std::string wrong = "wrong-" + right;
  const LoginCase cases[] = {
      {"the password file", std::nullopt, true, "", true},
      {"PGPASSWORD", right, false, "", true},
      {"a wrong PGPASSWORD before the file", wrong, true, "", false},
      {"no password", std::nullopt, false, "", false},
      {"an unknown user", right, false, "nobody_here", false},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnvironment password("PGPASSWORD", c.environmentPassword);
    ScopedEnvironment file("PGPASSFILE", c.withPasswordFile
                                             ? cluster_->PasswordFile()
                                             : cluster_->Folder() + "/no-password-file");
    gdb::ServerConnection connection = cluster_->Connection();
    if (!c.user.empty()) connection.user = c.user;
    try {
      gdb::ServerDatabase::Connect(connection);
      EXPECT_TRUE(c.accepted);
    } catch (const com::ComError& e) {
      EXPECT_FALSE(c.accepted) << e.Description();
      const std::string& message = e.Description();
      EXPECT_NE(message.find("127.0.0.1:" + std::to_string(connection.port)), std::string::npos)
          << message;
      EXPECT_NE(message.find("user '" + connection.user + "'"), std::string::npos) << message;
      EXPECT_EQ(message.find(right), std::string::npos) << message;
      EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    }
  }
}

TEST(ServerClusterTest, StartsItsOwnServerAndRemovesItAtTheEnd) {
  std::unique_ptr<gdb::testing::ServerCluster> cluster;
  try {
    cluster = gdb::testing::ServerCluster::Start();
  } catch (const gdb::testing::ServerUnavailable& e) {
    GTEST_SKIP() << "No PostgreSQL server here: " << e.what();
  }
  const std::string folder = cluster->Folder();
  const gdb::ServerConnection connection = cluster->Connection();
  ScopedEnvironment file("PGPASSFILE", cluster->PasswordFile());
  EXPECT_EQ(gdb::ServerDatabase::Connect(connection)->Run("SELECT current_database()").Text(0, 0),
            connection.database);

  cluster.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_THROW(gdb::ServerDatabase::Connect(connection), com::ComError);
}

}  // namespace
