// Statements and types as a server and the geodatabase exchange them; no server needed.
#include "server/ServerSql.h"

#include <gtest/gtest.h>

#include <utility>

#include "com/ComError.h"

namespace {

TEST(ServerSqlTest, numbers_the_parameters_the_tokenizer_finds) {
  struct Case {
    const char* sql;
    const char* text;
    // The highest parameter number, not how many marks the text holds: "SELECT ?::int, $4" has two
    // marks and gives 4, so the numbers 2 and 3 count although nothing in the text uses them.
    int parameters;
    // Judged by the whole statement rather than its first word. WITH before a DELETE and SELECT
    // with INTO both write, so they give false, while a column quoted as "insert" leaves its
    // SELECT read-only. BEGIN changes no row and still gives false.
    bool readOnly;
  };
  const Case cases[] = {
      {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2", 2, true},
      {"SELECT '?', \"?\" /* ? */, ? -- ?", "SELECT '?', \"?\" /* ? */, $1 -- ?", 1, true},
      // As SQLite numbers them: a bare ? follows the highest number so far.
      {"VALUES (?2, ?, ?1)", "VALUES ($2, $3, $1)", 3, true},
      {"SELECT ?::int, $4", "SELECT $1::int, $4", 4, true},
      {"INSERT INTO t VALUES (?)", "INSERT INTO t VALUES ($1)", 1, false},
      {"WITH n AS (SELECT 1) DELETE FROM t", "WITH n AS (SELECT 1) DELETE FROM t", 0, false},
      {"SELECT * INTO copy FROM t", "SELECT * INTO copy FROM t", 0, false},
      {"SELECT \"insert\" FROM t;", "SELECT \"insert\" FROM t;", 0, true},
      {"BEGIN", "BEGIN", 0, false},
      // The server's own strings keep their "?", ";" and "--".
      {"SELECT $$?;--$$, $t$?$t$, E'\\'?', ?", "SELECT $$?;--$$, $t$?$t$, E'\\'?', $1", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const gdb::ServerStatementText read = gdb::ReadServerStatement(c.sql);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.parameters, c.parameters);
    EXPECT_EQ(read.readOnly, c.readOnly);
    // Each case above holds one statement, so both flags must stay false, also where a ";" ends
    // the text or stands inside a $$ string.
    EXPECT_FALSE(read.empty);
    EXPECT_FALSE(read.several);
  }
  // A comment and a lone ";" leave nothing to run, which is told apart from a statement by
  // `empty`.
  EXPECT_TRUE(gdb::ReadServerStatement(" -- nothing\n;").empty);
  EXPECT_TRUE(gdb::ReadServerStatement("SELECT 1; SELECT 2").several);
  // Parameters by name and numbers outside the accepted range raise an error while the text is
  // read, so such a statement is refused before any server sees it.
  for (const char* refused : {"SELECT :name", "SELECT @name", "SELECT ?0", "SELECT ?40000"})
    EXPECT_THROW(gdb::ReadServerStatement(refused), com::ComError) << refused;
}

// The step follows from the keyword that opens the statement, in either letter case and after a
// comment. A ROLLBACK that goes back to a savepoint leaves the transaction open, so it gives None
// where a plain ROLLBACK gives RollBack; keywords inside a string do not count.
TEST(ServerSqlTest, tells_what_a_statement_does_to_the_transaction) {
  using Step = gdb::TransactionStep;
  const std::pair<const char*, Step> cases[] = {
      {"commit", Step::Commit},
      {"/* done */ END", Step::Commit},
      {"SELECT 'COMMIT'", Step::None},
      {"BEGIN", Step::Begin},
      {"start transaction", Step::Begin},
      {"ROLLBACK", Step::RollBack},
      {"abort work", Step::RollBack},
      {"ROLLBACK TO \"save\"; RELEASE \"save\"", Step::None},
      {"rollback transaction to save", Step::None},
      {"SAVEPOINT save", Step::None},
      {"$$COMMIT$$", Step::None},
  };
  for (const auto& [sql, step] : cases) EXPECT_EQ(gdb::TransactionStepOf(sql), step) << sql;
}

// One defining statement anywhere in the text is enough: "INSERT INTO t VALUES (1); DROP TABLE t"
// gives true because of its second statement, and empty statements before a DROP are passed over.
// The same words in strings, quoted names and comments do not count.
TEST(ServerSqlTest, tells_a_text_that_changes_definitions) {
  const std::pair<const char*, bool> cases[] = {
      {"CREATE TABLE t (a int)", true},
      {"/* then */ alter table t add b int", true},
      {"INSERT INTO t VALUES (1); DROP TABLE t", true},
      {"; ; Drop index i", true},
      {"SELECT 'CREATE', \"drop\" FROM t", false},
      {"INSERT INTO t VALUES ($$ALTER$$)", false},
      {"-- CREATE TABLE t\nSELECT 1", false},
      {"", false},
  };
  for (const auto& [sql, defines] : cases) EXPECT_EQ(gdb::DefinesSchema(sql), defines) << sql;
}

// What stands in brackets is treated by type: numeric(10,2) keeps it, character varying(20)
// becomes TEXT(20), and timestamp(3) loses it. A geometry is named by its shape alone, so
// geometry(MultiPolygonZM,2056) drops both the ZM and the SRID, and one without a shape stays
// GEOMETRY.
TEST(ServerSqlTest, server_types_are_named_in_sqlite_words) {
  const std::pair<const char*, const char*> cases[] = {
      {"integer", "INTEGER"},
      {"bigint", "BIGINT"},
      {"smallint", "SMALLINT"},
      {"double precision", "DOUBLE"},
      {"real", "FLOAT"},
      {"numeric(10,2)", "NUMERIC(10,2)"},
      {"text", "TEXT"},
      {"character varying(20)", "TEXT(20)"},
      {"bytea", "BLOB"},
      {"date", "DATE"},
      {"timestamp(3) with time zone", "DATETIME"},
      {"geometry", "GEOMETRY"},
      {"geometry(MultiPolygonZM,2056)", "MULTIPOLYGON"},
      {"geometry(Point)", "POINT"},
  };
  for (const auto& [server, sqlite] : cases) EXPECT_EQ(gdb::SqliteDeclarationOf(server), sqlite);
}

// A refusal says what the statement was to do, never its text.
TEST(ServerSqlTest, says_what_a_statement_does_in_words) {
  // The object's name comes out without its quotes, and IF NOT EXISTS is stepped over. An index
  // without a name is told by its table. Statements after the first are only counted, and the ";"
  // inside a function's $$ body adds none; a statement with no wording of its own is told by its
  // keyword.
  const std::pair<const char*, const char*> cases[] = {
      {"CREATE TABLE IF NOT EXISTS gdb_items (name text)", "make the table 'gdb_items'"},
      {"CREATE OR REPLACE FUNCTION \"A b\"() RETURNS trigger AS $$ x; y $$ LANGUAGE sql",
       "make the function 'A b'"},
      {"CREATE UNIQUE INDEX IF NOT EXISTS k ON t(a)", "make the index 'k'"},
      {"CREATE INDEX ON \"Parcels\" USING GIST (\"SHAPE\")", "make an index of 'Parcels'"},
      {"DROP SCHEMA field CASCADE", "drop the schema 'field'"},
      {"ALTER TABLE pg_temp.t ADD PRIMARY KEY (a)", "change the table 'pg_temp.t'"},
      {"INSERT INTO \"Parcels\" (a) VALUES ($1)", "add rows to 'Parcels'"},
      {"UPDATE gdb_sequences SET seq = 1", "change rows of 'gdb_sequences'"},
      {"DELETE FROM t WHERE a = 1", "delete rows of 't'"},
      {"SELECT 1; SELECT 2; SELECT 3", "run a query, and 2 statements after it"},
      {"CREATE TABLE a (x int); CREATE TABLE b (x int)",
       "make the table 'a', and 1 statement after it"},
      {"SAVEPOINT s", "run SAVEPOINT"},
  };
  for (const auto& [sql, words] : cases) EXPECT_EQ(gdb::StatementInWords(sql), words) << sql;
}

// The right a login lacks, read from the server's message and the statement it refused.
TEST(ServerSqlTest, names_the_right_a_login_lacks_and_the_object) {
  // The message tells which object was refused, and the statement tells which right was wanted on
  // it. A refused schema thus means CREATE for a CREATE TABLE but USAGE for a SELECT, and a
  // refused table that the INSERT does not name means SELECT.
  const struct {
    const char* sql;
    const char* message;
    // The sentence without its beginning, since the comparison below puts "the login 'ann' "
    // before it. A message that matches no known form is handed on whole after "may not do it".
    const char* said;
  } cases[] = {
      {"CREATE TABLE IF NOT EXISTS t (a int); CREATE OR REPLACE FUNCTION f() RETURNS int AS "
       "'select 1' LANGUAGE sql",
       "permission denied for schema public", "lacks the CREATE right on the schema 'public'"},
      {"SELECT * FROM t", "permission denied for schema field",
       "lacks the USAGE right on the schema 'field'"},
      {"INSERT INTO \"Notes\" (a) VALUES (1)", "permission denied for table Notes",
       "lacks the INSERT right on the table 'Notes'"},
      {"UPDATE field.notes SET a = 1", "permission denied for table notes",
       "lacks the UPDATE right on the table 'notes'"},
      // A trigger of the table written reads another.
      {"INSERT INTO a (x) VALUES (1)", "permission denied for table b",
       "lacks the SELECT right on the table 'b'"},
      {"SELECT nextval('s')", "permission denied for sequence s",
       "lacks the USAGE right on the sequence 's'"},
      {"CREATE SCHEMA x", "permission denied for database gis",
       "lacks the CREATE right on the database 'gis'"},
      {"CREATE INDEX k ON t (a)", "must be owner of table t",
       "does not own the table 't', and only its owner may change it"},
      {"SET ROLE x", "permission to set role \"x\"", "may not do it: permission to set role \"x\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gdb::RefusedRight(c.sql, "ann", c.message), std::string("the login 'ann' ") + c.said)
        << c.sql;
}

}  // namespace
