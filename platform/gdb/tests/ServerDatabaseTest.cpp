// A Database on the test program's own PostgreSQL server: what only a server does, PostGIS,
// logins.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/ServerPassword.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"

namespace {

using gdb::testing::ScopedEnvironment;
using gdb::testing::ServerTest;

TEST_F(ServerTest, RunsStatementsWithTheirValuesBound) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  const std::string hostile = "x'); DROP TABLE t; --";
  // Text and NULL are bound untyped, as literals: where nothing around them gives a type, the
  // statement does.
  gdb::Statement s =
      db->Prepare("SELECT ?::int + 1 AS answer, CAST(? AS text), CAST(? AS text) IS NULL");
  s.BindInt64(1, 41).BindText(2, hostile).Bind(3, com::Variant::Null());
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.ColumnName(0), "answer");
  EXPECT_EQ(s.Int64(0), 42);
  EXPECT_EQ(s.Text(1), hostile);
  EXPECT_EQ(s.Value(2), com::Variant(int32_t{1}));

  // A name quoted through the one helper, values through a kept statement.
  const std::string table = gdb::Database::QuoteIdentifier("crew \"notes\"; x");
  db->Execute("CREATE TABLE " + table + " (id int, note text)");
  for (int id = 1; id <= 3; ++id) {
    db->Kept("INSERT INTO " + table + " VALUES (?, ?)")
        .BindInt64(1, id)
        .BindText(2, "note " + std::to_string(id))
        .Run();
    EXPECT_EQ(db->Changes(), 1);
  }
  gdb::Statement note = db->Prepare("SELECT note FROM " + table + " WHERE id = ?");
  ASSERT_TRUE(note.BindInt64(1, 2).Step());
  EXPECT_EQ(note.Text(0), "note 2");

  gdb::Statement number = db->Prepare("SELECT CAST(? AS int)");
  number.BindText(1, "not a number");
  EXPECT_THROW(number.Step(), com::ComError);
  EXPECT_THROW(number.BindText(1, std::string("a\0b", 3)), com::ComError);
  // The server binds numbered parameters only.
  EXPECT_THROW(db->Prepare("SELECT :name"), com::ComError);
}

// A value of any kind (a default, a code) is kept as text with its kind; one another program
// wrote whose number does not read whole is read as its text, never a failure of the reader.
TEST_F(ServerTest, ReadsAStoredValueOfAnyKindWhoseNumberIsNoneAsItsText) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  const std::pair<const char*, com::Variant> cases[] = {
      {"i:42", com::Variant(int32_t{42})},
      {"i:8589934592", com::Variant::Int64(8589934592)},
      {"r:0.5", com::Variant(0.5)},
      {"t:i:1", com::Variant("i:1")},
      {"i:x", com::Variant("x")},
      {"i:99999999999999999999", com::Variant("99999999999999999999")},
      {"i:12 ", com::Variant("12 ")},
      {"r:", com::Variant("")},
  };
  for (const auto& [stored, value] : cases) {
    SCOPED_TRACE(stored);
    gdb::Statement s = db->Prepare("SELECT CAST(? AS text)");
    s.BindText(1, stored);
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(db->Dialect().AnyValueRead(s, 0), value);
  }
}

// A real or numeric read as an integer is cut toward zero into the range, NaN as 0, as SQLite
// reads a real as an integer.
TEST_F(ServerTest, ReadsARealAsAnIntegerWithinTheRange) {
  auto db = gdb::Database::Open(cluster_->Connection());
  gdb::Statement s = db->Prepare(
      "SELECT CAST('NaN' AS numeric), CAST(1e308 AS float8), CAST('-Infinity' AS float8),"
      " CAST(-2.5 AS numeric)");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Int64(0), 0);
  EXPECT_EQ(s.Int64(1), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(s.Int64(2), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(s.Int64(3), -2);
}

// Database::Open takes a server's connection text as it takes a file's path: the engine that
// claims the text opens it, with its dialect.
TEST_F(ServerTest, OpensTheEngineItsTextNames) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(gdb::ServerConnectionText(schema.Connection()), false);
  EXPECT_EQ(&db->Dialect(), &gdb::PostgisDialect());
  gdb::Statement s = db->Prepare("SELECT current_schema()");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Text(0), schema.Connection().schema);
}

// The statements the connection holds prepared on the server, by their text.
int64_t PreparedOnServer(gdb::Database& db, const std::string& text) {
  gdb::Statement count =
      db.Prepare("SELECT count(*) FROM pg_prepared_statements WHERE statement = ?");
  count.BindText(1, text);
  EXPECT_TRUE(count.Step());
  return count.Int64(0);
}

// A statement run again is prepared on the server once, for the types of the values it gets
// (a NULL fits any), rather than parsed at every run; it is taken off the server when it is
// gone.
TEST_F(ServerTest, PreparesAStatementRunAgainOnceForTheTypesOfItsValues) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  db->Execute("CREATE TABLE t (id bigint, x double precision, note text)");
  const std::string insert = "INSERT INTO t VALUES (?, ?, ?)";
  const std::string sent = "INSERT INTO t VALUES ($1, $2, $3)";
  const struct {
    com::Variant x, note;
    const char* stored;  // x and note as read back
  } runs[] = {
      {com::Variant(1.5), com::Variant("a"), "1.5 a"},
      {com::Variant::Null(), com::Variant("b"), "- b"},
      {com::Variant(2.5), com::Variant::Null(), "2.5 -"},
      {com::Variant(int32_t{7}), com::Variant("d"), "7 d"},
      {com::Variant(0.25), com::Variant("e"), "0.25 e"},
  };
  {
    gdb::Statement s = db->Prepare(insert);
    for (size_t i = 0; i < std::size(runs); ++i) {
      s.BindAll({com::Variant(static_cast<int32_t>(i)), runs[i].x, runs[i].note}).Run();
      s.Reset();
    }
    // Prepared at its second run, x untyped, which the server settled as double precision;
    // then again for an integer where a real was.
    EXPECT_EQ(PreparedOnServer(*db, sent), 2);
  }
  db->Prepare("SELECT 1").Step();
  EXPECT_EQ(PreparedOnServer(*db, sent), 0);
  gdb::Statement read = db->Prepare(
      "SELECT COALESCE(CAST(x AS text), '-') || ' ' || COALESCE(note, '-') FROM t ORDER BY id");
  for (const auto& run : runs) {
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), run.stored);
  }
}

// A definition changed through the connection, or taken back with its transaction, leaves no
// prepared statement giving the columns it had before.
TEST_F(ServerTest, APreparedStatementFollowsTheDefinitionsTheConnectionChanges) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  db->Execute("CREATE TABLE t (a int); INSERT INTO t VALUES (1)");
  gdb::Statement& all = db->Kept("SELECT * FROM t");
  auto columns = [&] {
    EXPECT_TRUE(all.Step());
    const int count = all.ColumnCount();
    all.Reset();
    return count;
  };
  EXPECT_EQ(columns(), 1);
  db->Execute("ALTER TABLE t ADD COLUMN b int");
  EXPECT_EQ(columns(), 2);
  db->Execute("BEGIN");
  db->Execute("ALTER TABLE t ADD COLUMN c int");
  EXPECT_EQ(columns(), 3);
  db->Execute("ROLLBACK");
  EXPECT_EQ(columns(), 2);
  db->Execute(
      "DROP TABLE t; CREATE TABLE t (z text, y text, x text); INSERT INTO t VALUES ('z', 'y', "
      "'x')");
  EXPECT_EQ(columns(), 3);

  // One that changes definitions itself would have to be prepared again at every run.
  const std::string define = "CREATE TABLE IF NOT EXISTS u (a int)";
  for (int i = 0; i < 3; ++i) db->RunKept(define);
  EXPECT_EQ(PreparedOnServer(*db, define), 0);
}

TEST_F(ServerTest, HasPostgis) {
  auto db = gdb::Database::Open(cluster_->Connection());
  gdb::Statement version = db->Prepare("SELECT postgis_version()");
  ASSERT_TRUE(version.Step());
  EXPECT_FALSE(version.Text(0).empty());
  gdb::Statement point =
      db->Prepare("SELECT ST_AsText(ST_Transform(ST_GeomFromText(?, 4326), 4326))");
  ASSERT_TRUE(point.BindText(1, "POINT(7 46)").Step());
  EXPECT_EQ(point.Text(0), "POINT(7 46)");
}

// A COMMIT the server answers with a rollback (a statement of the transaction failed) is a
// failure, not a success that lost the rows.
TEST_F(ServerTest, ACommitOfAFailedTransactionFails) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  db->Execute("CREATE TABLE t (a int PRIMARY KEY)");
  db->Execute("BEGIN");
  db->Run("INSERT INTO t VALUES (?)", {com::Variant(int32_t{1})});
  EXPECT_THROW(db->Run("INSERT INTO t VALUES (?)", {com::Variant(int32_t{1})}), com::ComError);
  EXPECT_TRUE(db->InTransaction());
  EXPECT_THROW(db->Execute("COMMIT"), com::ComError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_FALSE(db->Prepare("SELECT a FROM t").Step());

  // The same through a savepoint whose writer went on after a failure it caught.
  gdb::Savepoint savepoint(*db, "store");
  db->Run("INSERT INTO t VALUES (?)", {com::Variant(int32_t{2})});
  EXPECT_THROW(db->Run("INSERT INTO t VALUES (?)", {com::Variant(int32_t{2})}), com::ComError);
  EXPECT_THROW(savepoint.Release(), com::ComError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_FALSE(db->Prepare("SELECT a FROM t").Step());
}

// Writes sent in a transaction go on without waiting for the server: they land in order, with
// their values exact, and a failure among them fails the next statement at the latest, with the
// write's own message, unless the caller is taking the work back anyway.
TEST_F(ServerTest, SendsWritesAndAnswersTheirFailureByTheNextStatement) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto db = gdb::Database::Open(schema.Connection());
  db->Execute("CREATE TABLE t (a bigint PRIMARY KEY, x double precision)");
  const std::string insert = "INSERT INTO t VALUES (?, ?), (?, ?)";
  auto send = [&](int64_t a, double x, int64_t b, double y) {
    gdb::Statement s = db->Prepare(insert);
    s.BindInt64(1, a).BindDouble(2, x).BindInt64(3, b).BindDouble(4, y).Send();
  };
  auto count = [&] {
    gdb::Statement s = db->Prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(s.Step());
    return s.Int64(0);
  };
  // Outside a transaction a write runs at once, as a file's does.
  EXPECT_THROW(send(1, 0, 1, 0), com::ComError);
  {
    gdb::Savepoint transaction(*db, "store");
    gdb::Statement kept = db->Prepare(insert);
    const int64_t large = (int64_t{1} << 53) + 1;
    kept.BindInt64(1, large).BindDouble(2, 0.1).BindInt64(3, -large).BindDouble(4, -0.0).Send();
    kept.Reset();
    kept.BindInt64(1, 3).BindDouble(2, 1e308).BindInt64(3, 4).BindDouble(4, 5e-324).Send();
    kept.Reset();
    gdb::Statement read = db->Prepare("SELECT a, x FROM t ORDER BY a");
    std::vector<std::pair<int64_t, double>> rows;
    while (read.Step()) rows.emplace_back(read.Int64(0), read.Double(1));
    const std::vector<std::pair<int64_t, double>> sent{
        {-large, -0.0}, {3, 1e308}, {4, 5e-324}, {large, 0.1}};
    EXPECT_EQ(rows, sent);
    EXPECT_TRUE(std::signbit(rows.front().second));

    // A savepoint taken back takes the failure with it.
    {
      gdb::Savepoint inner(*db, "part");
      try {
        send(5, 0, 3, 0);
      } catch (const com::ComError&) {
        // answered before the send returned
      }
      inner.RollBack();
    }
    EXPECT_EQ(count(), 4);
    transaction.Release();
  }
  EXPECT_EQ(count(), 4);

  // Integers take their column's type, whatever it holds; one out of its range fails as it
  // would cast.
  db->Execute("CREATE TABLE u (n integer, s smallint, b bigint)");
  const std::string insertU = "INSERT INTO u VALUES (?, ?, ?)";
  {
    gdb::Savepoint transaction(*db, "store");
    const int64_t big = int64_t{1} << 40;
    db->Prepare(insertU).BindInt64(1, INT32_MIN).BindInt64(2, -32768).BindInt64(3, -big).Send();
    db->Prepare(insertU).BindInt64(1, INT32_MAX).BindInt64(2, 32767).BindInt64(3, big).Send();
    gdb::Statement read = db->Prepare("SELECT n, s, b FROM u ORDER BY n");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(std::vector<int64_t>({read.Int64(0), read.Int64(1), read.Int64(2)}),
              std::vector<int64_t>({INT32_MIN, -32768, -big}));
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(std::vector<int64_t>({read.Int64(0), read.Int64(1), read.Int64(2)}),
              std::vector<int64_t>({INT32_MAX, 32767, big}));
    read.Reset();
    EXPECT_THROW(db->Prepare(insertU).BindInt64(1, int64_t{1} << 31).Send(), com::ComError);
  }

  for (const bool rollBack : {false, true}) {
    SCOPED_TRACE(rollBack ? "rolled back" : "read on");
    gdb::Savepoint transaction(*db, "store");
    std::string message;
    try {
      send(6, 0, 3, 0);
      send(7, 0, 8, 0);
      if (!rollBack) count();
    } catch (const com::ComError& e) {
      message = e.Description();
    }
    if (rollBack) {
      transaction.RollBack();
    } else {
      EXPECT_NE(message.find("Cannot add rows to 't'"), std::string::npos) << message;
      EXPECT_NE(message.find("duplicate key"), std::string::npos) << message;
      EXPECT_THROW(transaction.Release(), com::ComError);
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count(), 4);
  }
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
      gdb::Database::Open(connection);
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

TEST_F(ServerTest, AsksTheProgramsSourceForAPasswordTheClientFindsNowhere) {
  ScopedEnvironment password("PGPASSWORD", std::nullopt);
  ScopedEnvironment file("PGPASSFILE", cluster_->Folder() + "/no-password-file");
  const std::string user = cluster_->Connection().user;
  const std::string refused = "the server refused the password for " + user + ".";
  const std::string wrong = "wrong-" + cluster_->Password();
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;  // in the order asked
    bool accepted;
  };
  const Case cases[] = {
      {"the right password", {cluster_->Password()}, true},
      {"none given", {std::nullopt}, false},
      // A refused answer is said as the person is asked again, three times at most.
      {"a wrong one, then the right one", {wrong, cluster_->Password()}, true},
      {"a wrong one, then none", {wrong, std::nullopt}, false},
      {"three wrong ones", {wrong, wrong, wrong}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, std::string>> asked;
    gdb::SetServerPasswordSource([&](const std::string& whom, const std::string& why) {
      asked.emplace_back(whom, why);
      return asked.size() <= c.answers.size() ? c.answers[asked.size() - 1] : std::nullopt;
    });
    try {
      gdb::Database::Open(cluster_->Connection());
      EXPECT_TRUE(c.accepted);
      // A password that logged in serves the program's next connection as that login too.
      gdb::Database::Open(cluster_->Connection());
    } catch (const com::ComError& e) {
      EXPECT_FALSE(c.accepted) << e.Description();
      EXPECT_EQ(e.Description().find(cluster_->Password()), std::string::npos);
    }
    gdb::SetServerPasswordSource({});
    ASSERT_EQ(asked.size(), c.answers.size());
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_NE(asked[i].first.find("user '" + user + "'"), std::string::npos) << asked[i].first;
      if (i == 0)
        EXPECT_EQ(asked[i].second, "");
      else
        EXPECT_NE(asked[i].second.find(refused), std::string::npos) << asked[i].second;
    }
  }
  // Where the password file holds it, no one is asked.
  ScopedEnvironment found("PGPASSFILE", cluster_->PasswordFile());
  int asks = 0;
  gdb::SetServerPasswordSource([&](const std::string&, const std::string&) {
    ++asks;
    return std::nullopt;
  });
  EXPECT_NO_THROW(gdb::Database::Open(cluster_->Connection()));
  gdb::SetServerPasswordSource({});
  EXPECT_EQ(asks, 0);
}

// An open a person started makes several connections: once they decline, or the server refused
// three answers, the other connections of that open fail at once, for the same reason.
TEST_F(ServerTest, ARoundAsksForALoginsPasswordOnceOver) {
  ScopedEnvironment password("PGPASSWORD", std::nullopt);
  ScopedEnvironment file("PGPASSFILE", cluster_->Folder() + "/no-password-file");
  const std::string wrong = "wrong-" + cluster_->Password();
  const struct {
    const char* what;
    std::optional<std::string> answer;
    int asks;  // in the round
    const char* reason;
  } cases[] = {
      {"cancelled", std::nullopt, 1, "no password supplied"},
      {"refused three times", wrong, 3, "password authentication failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int asks = 0;
    gdb::SetServerPasswordSource([&](const std::string&, const std::string&) {
      ++asks;
      return c.answer;
    });
    {
      const gdb::ServerPasswordRound round;
      for (int open = 0; open < 3; ++open) {
        try {
          gdb::Database::Open(cluster_->Connection());
          ADD_FAILURE() << "logged in";
        } catch (const com::ComError& e) {
          EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
          EXPECT_EQ(e.Description().find(wrong), std::string::npos) << e.Description();
        }
      }
      EXPECT_EQ(asks, c.asks);
    }
    // The next round asks again.
    {
      const gdb::ServerPasswordRound round;
      EXPECT_THROW(gdb::Database::Open(cluster_->Connection()), com::ComError);
    }
    EXPECT_EQ(asks, 2 * c.asks);
    gdb::SetServerPasswordSource({});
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
  gdb::Statement database = gdb::Database::Open(connection)->Prepare("SELECT current_database()");
  ASSERT_TRUE(database.Step());
  EXPECT_EQ(database.Text(0), connection.database);

  cluster.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_THROW(gdb::Database::Open(connection), com::ComError);
}

}  // namespace
