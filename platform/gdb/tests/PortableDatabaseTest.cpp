// What a Database answers alike on an SQLite file and on a PostgreSQL server.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/TableLayout.h"
#include "gdb/testing/EngineWorkspace.h"
#include "gdb/testing/ServerCluster.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using gdb::testing::Engine;

// A new SQLite file, or a schema of its own on the test server (skipped where none can start).
class PortableDatabaseTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::File) {
      db_ = gdb::Database::Open(dir_.Path() + "/plain.sqlite", true);
      return;
    }
    gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
    if (!cluster) return;
    schema_ = std::make_unique<gdb::testing::ServerSchema>(*cluster);
    db_ = gdb::Database::Open(schema_->Connection());
  }

  // A column type as each engine names it.
  const char* Type(const char* file, const char* server) const {
    return GetParam() == Engine::File ? file : server;
  }

  win::testing::ScopedTempDir dir_;
  std::unique_ptr<gdb::testing::ServerSchema> schema_;
  std::shared_ptr<gdb::Database> db_;  // closed before its schema goes
};

INSTANTIATE_TEST_SUITE_P(Engines, PortableDatabaseTest,
                         ::testing::Values(Engine::File, Engine::Server), gdb::testing::EngineName);

TEST_P(PortableDatabaseTest, values_round_trip_through_bound_parameters) {
  db_->Execute("CREATE TABLE t (a INTEGER, b DOUBLE PRECISION, c TEXT, d TEXT)");
  const std::string quoted = "it's \"quoted\"; DROP TABLE t";
  db_->Run("INSERT INTO t VALUES (?, ?, ?, ?)", {com::Variant(int32_t{7}), com::Variant(2.5),
                                                 com::Variant(quoted), com::Variant::Null()});
  gdb::Statement s = db_->Prepare("SELECT a, b, c, d FROM t");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Value(0), com::Variant(int32_t{7}));
  EXPECT_EQ(s.Value(1), com::Variant(2.5));
  EXPECT_EQ(s.Value(2), com::Variant(quoted));
  EXPECT_TRUE(s.Value(3).IsNull());
  EXPECT_FALSE(s.Step());
}

TEST_P(PortableDatabaseTest, a_typed_bind_past_the_last_parameter_fails) {
  db_->Execute("CREATE TABLE t (a INTEGER)");
  gdb::Statement insert = db_->Prepare("INSERT INTO t VALUES (?)");
  EXPECT_THROW(insert.BindInt64(2, 1), com::ComError);
  EXPECT_THROW(insert.BindDouble(2, 1), com::ComError);
  EXPECT_THROW(insert.BindText(2, "x"), com::ComError);
  EXPECT_THROW(insert.BindTextInPlace(0, "x"), com::ComError);
  const uint8_t byte = 1;
  EXPECT_THROW(insert.BindBlobInPlace(2, {&byte, 1}), com::ComError);
}

// A statement kept for its text comes back reset, its parameters cleared, after a run to its end,
// a run left part way and a run that failed.
TEST_P(PortableDatabaseTest, a_kept_statement_comes_back_ready_for_the_next_run) {
  db_->Execute("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
  const std::string text = "INSERT INTO t VALUES (?, ?)";
  gdb::Statement& insert = db_->Kept(text);
  insert.BindInt64(1, 1).BindText(2, "one").Run();
  EXPECT_EQ(&db_->Kept(text), &insert);
  // The second parameter unbound: NULL, not the text bound before.
  db_->Kept(text).BindInt64(1, 2).Run();
  EXPECT_THROW(db_->Kept(text).BindInt64(1, 2).Run(), com::ComError);
  db_->Kept(text).BindInt64(1, 3).BindText(2, "three").Run();
  gdb::Statement& select = db_->Kept("SELECT a FROM t ORDER BY a");
  ASSERT_TRUE(select.Step());
  EXPECT_EQ(db_->Kept("SELECT a FROM t ORDER BY a").Step(), true);
  EXPECT_EQ(select.Int64(0), 1);

  gdb::Statement rows = db_->Prepare("SELECT a, b IS NULL FROM t ORDER BY a");
  std::vector<std::pair<int64_t, int64_t>> stored;
  while (rows.Step()) stored.emplace_back(rows.Int64(0), rows.Int64(1));
  EXPECT_EQ(stored, (std::vector<std::pair<int64_t, int64_t>>{{1, 0}, {2, 1}, {3, 0}}));
  // The kept statements are the connection's: a transaction ends with them kept.
  db_->Execute("BEGIN");
  db_->Kept(text).BindInt64(1, 4).Run();
  db_->Execute("ROLLBACK");
}

// A run ended keeping its parameters leaves them bound for the next to bind over; Reset clears
// them to NULL.
TEST_P(PortableDatabaseTest, a_run_ended_keeping_its_parameters_leaves_them_bound) {
  db_->Execute("CREATE TABLE t (a INTEGER, b TEXT)");
  gdb::Statement insert = db_->Prepare("INSERT INTO t VALUES (?, ?)");
  insert.BindInt64(1, 1).BindText(2, "kept").Run();
  insert.ResetKeepingParameters();
  insert.BindInt64(1, 2).Run();
  insert.ResetKeepingParameters();
  insert.BindNull(2).Run();
  insert.Reset();
  insert.BindInt64(1, 3).Run();
  insert.Reset();
  gdb::Statement rows = db_->Prepare("SELECT a, COALESCE(b, 'null') FROM t ORDER BY 1, 2");
  std::vector<std::pair<int64_t, std::string>> stored;
  while (rows.Step()) stored.emplace_back(rows.Int64(0), rows.Text(1));
  EXPECT_EQ(stored, (std::vector<std::pair<int64_t, std::string>>{
                        {1, "kept"}, {2, "kept"}, {2, "null"}, {3, "null"}}));
}

TEST_P(PortableDatabaseTest, only_one_statement_is_prepared) {
  db_->Execute("CREATE TABLE t (a INTEGER)");
  EXPECT_THROW(db_->Prepare("SELECT a FROM t; DELETE FROM t"), com::ComError);
  EXPECT_NO_THROW(db_->Prepare("SELECT a FROM t;"));
}

TEST_P(PortableDatabaseTest, identifiers_are_quoted) {
  EXPECT_EQ(gdb::Database::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  db_->Execute("CREATE TABLE " + gdb::Database::QuoteIdentifier("odd \"name\"") + " (x INTEGER)");
  EXPECT_TRUE(db_->TableExists("odd \"name\""));
}

com::Variant Bytes(const std::vector<uint8_t>& bytes) {
  auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
  for (uint32_t i = 0; i < bytes.size(); ++i)
    array->PutElement({static_cast<int32_t>(i)}, com::Variant(bytes[i]));
  return com::Variant(std::move(array));
}

// Each column type as the engine declares it, a value stored in it and the same kind read back.
TEST_P(PortableDatabaseTest, values_read_back_as_the_same_kinds_under_the_same_declarations) {
  struct Case {
    const char* file;
    const char* server;
    const char* declared;  // as DeclaredType and ColumnDeclaredType give it on both
    com::Variant value;
  };
  const Case cases[] = {
      {"INTEGER", "integer", "INTEGER", com::Variant(int32_t{-7})},
      {"BIGINT", "bigint", "BIGINT", com::Variant::Int64(int64_t{1} << 40)},
      {"DOUBLE", "double precision", "DOUBLE", com::Variant(0.1)},
      {"TEXT", "text", "TEXT", com::Variant(std::string("it's ? \"é\" -- no comment"))},
      {"TEXT(20)", "varchar(20)", "TEXT(20)", com::Variant(std::string(""))},
      {"BLOB", "bytea", "BLOB", Bytes({0, 255, 0, 92, 120})},
      {"DATETIME", "timestamp", "DATETIME", com::Variant(std::string("2024-05-06 07:08:09"))},
      {"POINT", "geometry(PointZ,4326)", "POINT", com::Variant::Null()},
  };
  const int count = static_cast<int>(std::size(cases));
  std::string columns, marks;
  std::vector<com::Variant> values;
  for (int i = 0; i < count; ++i) {
    columns += (i ? ", c" : "c") + std::to_string(i) + " " + Type(cases[i].file, cases[i].server);
    marks += i ? ", ?" : "?";
    values.push_back(cases[i].value);
  }
  db_->Execute("CREATE TABLE t (" + columns + ")");
  db_->Run("INSERT INTO t VALUES (" + marks + ")", values);
  db_->Run("INSERT INTO t VALUES (" + marks + ")", std::vector<com::Variant>(values.size()));

  gdb::Statement s = db_->Prepare("SELECT * FROM t");
  ASSERT_TRUE(s.Step());
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].file);
    EXPECT_EQ(s.Value(i), cases[i].value);
    EXPECT_EQ(s.ColumnDeclaredType(i), cases[i].declared);
    EXPECT_EQ(db_->DeclaredType("t", "C" + std::to_string(i)), cases[i].declared);
  }
  ASSERT_TRUE(s.Step());
  for (int i = 0; i < count; ++i) EXPECT_TRUE(s.Value(i).IsNull()) << cases[i].file;
  EXPECT_FALSE(s.Step());
  EXPECT_EQ(db_->DeclaredType("t", "missing"), "");
}

TEST_P(PortableDatabaseTest, a_question_mark_in_a_literal_name_or_comment_is_no_parameter) {
  db_->Execute("CREATE TABLE \"why?\" (\"a?\" TEXT)");
  gdb::Statement insert = db_->Prepare(
      "INSERT INTO \"why?\" /* ? */ VALUES ('?' || CAST(?2 AS TEXT) || '''?' || ?1) -- ?");
  EXPECT_EQ(insert.ParameterCount(), 2);
  insert.BindText(1, "one").BindInt64(2, 2).Run();
  gdb::Statement s = db_->Prepare("SELECT \"a?\", '?' FROM \"why?\" WHERE \"a?\" <> ?");
  s.BindText(1, "?");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Text(0), "?2'?one");
  EXPECT_EQ(s.Text(1), "?");
}

// A failed statement inside a savepoint goes back with it, and the transaction goes on: a server
// would otherwise refuse everything until the transaction's end.
TEST_P(PortableDatabaseTest, a_savepoint_takes_back_its_failure_and_the_transaction_goes_on) {
  db_->Execute("CREATE TABLE t (a INTEGER PRIMARY KEY)");
  auto insert = [&](int a) { db_->Run("INSERT INTO t VALUES (?)", {com::Variant(int32_t{a})}); };
  EXPECT_FALSE(db_->InTransaction());
  {
    gdb::Savepoint outer(*db_, "outer");
    EXPECT_TRUE(db_->InTransaction());
    insert(1);
    EXPECT_THROW(gdb::InSavepoint(*db_, "inner",
                                  [&] {
                                    insert(2);
                                    insert(1);
                                  }),
                 com::ComError);
    gdb::InSavepoint(*db_, "inner", [&] { insert(3); });
    outer.Release();
  }
  EXPECT_FALSE(db_->InTransaction());
  // A savepoint dropped unreleased takes back its transaction.
  {
    gdb::Savepoint dropped(*db_, "dropped");
    insert(4);
  }
  EXPECT_FALSE(db_->InTransaction());
  gdb::Statement s = db_->Prepare("SELECT a FROM t ORDER BY a");
  std::vector<int64_t> stored;
  while (s.Step()) stored.push_back(s.Int64(0));
  EXPECT_EQ(stored, (std::vector<int64_t>{1, 3}));
}

TEST_P(PortableDatabaseTest, a_failure_is_a_geodatabase_error_with_the_engines_message) {
  try {
    gdb::Statement s = db_->Prepare("SELECT * FROM missing_table");
    s.Step();
    ADD_FAILURE() << "no failure";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), E_FAIL);
    EXPECT_EQ(e.Source(), "Geodatabase");
    EXPECT_NE(e.Description().find("missing_table"), std::string::npos) << e.Description();
  }
  try {
    db_->RunKept("ROLLBACK TO nowhere");
    ADD_FAILURE() << "no failure";
  } catch (const com::ComError& e) {
    // The statement, then the engine's message.
    const std::string& message = e.Description();
    const std::string statement = "Cannot run 'ROLLBACK TO nowhere': ";
    EXPECT_EQ(message.rfind(statement, 0), 0u) << message;
    EXPECT_GT(message.size(), statement.size() + 10) << message;
  }
}

TEST_P(PortableDatabaseTest, the_connection_answers_what_the_engine_keeps) {
  EXPECT_FALSE(db_->TableExists("t"));
  db_->Execute(std::string("CREATE TABLE t (id ") +
               Type("INTEGER PRIMARY KEY", "integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY") +
               ", b TEXT)");
  EXPECT_TRUE(db_->TableExists("t"));
  EXPECT_FALSE(db_->TableExists("T"));
  EXPECT_FALSE(db_->ReadOnly());
  // A new key comes back from the INSERT itself on both.
  std::vector<int64_t> keys;
  for (const char* b : {"x", "y", "y"}) {
    gdb::Statement insert = db_->Prepare("INSERT INTO t (b) VALUES (?) RETURNING id");
    ASSERT_TRUE(insert.BindText(1, b).Step());
    keys.push_back(insert.Int64(0));
    EXPECT_FALSE(insert.Step());
  }
  EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3}));
  // A server keeps no row ids.
  if (GetParam() == Engine::File)
    EXPECT_EQ(db_->LastInsertRowId(), 3);
  else
    EXPECT_THROW(db_->LastInsertRowId(), com::ComError);
  db_->Run("UPDATE t SET b = ? WHERE b = ?",
           {com::Variant(std::string("z")), com::Variant(std::string("y"))});
  EXPECT_EQ(db_->Changes(), 2);
  EXPECT_TRUE(db_->Prepare("SELECT b FROM t").IsReadOnly());
  EXPECT_FALSE(db_->Prepare("DELETE FROM t").IsReadOnly());
}

// A large write holds a file's indexes and triggers, read from SQLite's catalog by their exact
// names, and makes them again from the statements kept; a server keeps its own live.
TEST_P(PortableDatabaseTest, a_large_write_holds_what_a_file_keeps_and_nothing_of_a_server) {
  const gdb::LargeWriteDevices* devices = gdb::LayoutOf(*db_).LargeWrite();
  if (GetParam() == Engine::Server) {
    EXPECT_EQ(devices, nullptr);
    return;
  }
  ASSERT_NE(devices, nullptr);
  db_->Execute(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, g BLOB); CREATE TABLE u (id INTEGER);"
      "CREATE INDEX t_g ON t(g);"
      "CREATE TRIGGER t_keep_a AFTER INSERT ON t BEGIN SELECT 1; END;"
      "CREATE TRIGGER t_keep_b AFTER DELETE ON t BEGIN SELECT 2; END;"
      "CREATE TRIGGER t_keep_c AFTER INSERT ON u BEGIN SELECT 3; END;"
      "CREATE TRIGGER t_other AFTER INSERT ON t BEGIN SELECT 4; END;"
      "CREATE VIRTUAL TABLE rtree_t_g USING rtree(id, minx, maxx, miny, maxy)");
  EXPECT_EQ(devices->IndexStatement(*db_, "t_g"), "CREATE INDEX t_g ON t(g)");
  EXPECT_EQ(devices->IndexStatement(*db_, "T_G"), "");
  EXPECT_EQ(devices->TableTriggers(*db_, "t", "t_keep_"),
            (std::vector<std::pair<std::string, std::string>>{
                {"t_keep_a", "CREATE TRIGGER t_keep_a AFTER INSERT ON t BEGIN SELECT 1; END"},
                {"t_keep_b", "CREATE TRIGGER t_keep_b AFTER DELETE ON t BEGIN SELECT 2; END"}}));
  EXPECT_GT(devices->RTreeNodeSize(*db_, "rtree_t_g"), 0u);
  EXPECT_EQ(devices->RTreeNodeSize(*db_, "rtree_u_g"), 0u);
  devices->SizePageCache(*db_, 6 * 1024);
  gdb::Statement cache = db_->Prepare("PRAGMA cache_size");
  ASSERT_TRUE(cache.Step());
  EXPECT_EQ(cache.Int64(0), -6 * 1024);
}

}  // namespace
