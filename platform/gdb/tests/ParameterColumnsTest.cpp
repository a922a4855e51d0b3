#include "datasource/ParameterColumns.h"

#include <gtest/gtest.h>

namespace {

using Columns = std::vector<std::string>;

TEST(ParameterColumnsTest, each_parameter_finds_the_column_it_meets) {
  struct Case {
    const char* sql;
    Columns expected;
  } cases[] = {
      {"SELECT * FROM t WHERE a = ? AND b <> ?", {"a", "b"}},
      {"SELECT * FROM t WHERE ? = t.a", {"a"}},
      {"SELECT * FROM t WHERE \"odd name\" >= ?", {"odd name"}},
      {"SELECT * FROM t WHERE a IN (?, ?) AND b NOT LIKE ?", {"a", "a", "b"}},
      {"SELECT * FROM t WHERE a BETWEEN ? AND ?", {"a", "a"}},
      {"SELECT * FROM t WHERE a = '?' AND b = ? -- c = ?", {"b"}},
      {"SELECT ? FROM t", {""}},
      {"SELECT * FROM t WHERE a$b = ? AND \"x\"\"y\" = :v AND [z] /* ? */ < ?3",
       {"a$b", "x\"y", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(gdb::ParameterColumns(c.sql), c.expected);
  }
}

TEST(ParameterColumnsTest, declarations_follow_the_first_hash_outside_quotes) {
  std::vector<gdb::DeclaredParameter> declared;
  EXPECT_EQ(gdb::SplitParameterDeclarations("SELECT '#' AS \"#\" FROM t WHERE a = ?#Label,Count:",
                                            &declared),
            "SELECT '#' AS \"#\" FROM t WHERE a = ?");
  ASSERT_EQ(declared.size(), 2u);
  EXPECT_EQ(declared[0].name, "Label");
  EXPECT_TRUE(declared[0].isText);
  EXPECT_EQ(declared[1].name, "Count");
  EXPECT_FALSE(declared[1].isText);
}

TEST(ParameterColumnsTest, select_statements_are_recognised) {
  EXPECT_TRUE(gdb::StartsWithSelect("  select a from t"));
  EXPECT_TRUE(gdb::StartsWithSelect("/* c */ WITH x AS (SELECT 1) SELECT * FROM x"));
  EXPECT_FALSE(gdb::StartsWithSelect("DELETE FROM t"));
  EXPECT_FALSE(gdb::StartsWithSelect("PRAGMA table_info(t)"));
  EXPECT_FALSE(gdb::StartsWithSelect(""));
  EXPECT_TRUE(gdb::StartsWithSelect("-- the owners\nSELECT owner FROM parcels"));
}

TEST(ParameterColumnsTest, the_tables_a_query_names) {
  using Tables = std::vector<std::string>;
  const struct {
    gdb::SqlReader reader;
    std::string sql;
    Tables tables;
  } cases[] = {
      {gdb::SqlReader::Sqlite,
       "SELECT * FROM Parcels p JOIN main.\"Owner s\" o ON 1, zones",
       {"Parcels", "Owner s", "zones"}},
      // The server reads a bare name in lower case; a quoted one keeps its case.
      {gdb::SqlReader::Server,
       "SELECT * FROM Parcels JOIN office.\"Owners\" ON true",
       {"parcels", "Owners"}},
      {gdb::SqlReader::Server, "SELECT $$ FROM x $$ AS t FROM parcels", {"parcels"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(gdb::QueryTables(c.sql, c.reader), c.tables);
  }
}

}  // namespace
