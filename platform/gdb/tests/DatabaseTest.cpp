#include <gtest/gtest.h>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "win/testing/ScopedTempDir.h"

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { db_ = gdb::Database::Open(dir_.Path() + "/plain.sqlite", true); }
  win::testing::ScopedTempDir dir_;
  std::shared_ptr<gdb::Database> db_;
};

TEST_F(DatabaseTest, values_round_trip_through_bound_parameters) {
  db_->Execute("CREATE TABLE t (a, b, c, d)");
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

TEST_F(DatabaseTest, only_one_statement_is_prepared) {
  db_->Execute("CREATE TABLE t (a)");
  EXPECT_THROW(db_->Prepare("SELECT a FROM t; DELETE FROM t"), com::ComError);
  EXPECT_NO_THROW(db_->Prepare("SELECT a FROM t;"));
}

TEST_F(DatabaseTest, identifiers_are_quoted) {
  EXPECT_EQ(gdb::Database::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  db_->Execute("CREATE TABLE " + gdb::Database::QuoteIdentifier("odd \"name\"") + " (x)");
  EXPECT_TRUE(db_->TableExists("odd \"name\""));
}

TEST_F(DatabaseTest, a_file_that_is_no_database_does_not_open) {
  std::string path = dir_.Path() + "/text.txt";
  FILE* f = fopen(path.c_str(), "w");
  fputs("this is certainly not an SQLite database file, just some text", f);
  fclose(f);
  EXPECT_THROW(gdb::Database::Open(path, false), com::ComError);
}

}  // namespace
