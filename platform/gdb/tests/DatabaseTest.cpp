#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "gdb/Catalog.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/Workspaces.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { db_ = gdb::Database::Open(dir_.Path() + "/plain.sqlite", true); }
  win::testing::ScopedTempDir dir_;
  std::shared_ptr<gdb::Database> db_;
};

TEST_F(DatabaseTest, typed_binds_store_the_values_and_types_they_are_given) {
  db_->Execute("CREATE TABLE t (a, b, c, d)");
  const std::string kept("in place\0with a zero", 20);
  std::string copied = "copied";
  gdb::Statement insert = db_->Prepare("INSERT INTO t VALUES (?, ?, ?, ?)");
  insert.BindInt64(1, int64_t{1} << 40).BindDouble(2, -0.5);
  insert.BindText(3, copied).BindTextInPlace(4, kept);
  // The copy is SQLite's: changing the source after binding changes nothing stored.
  copied.assign("changed");
  insert.Run();
  gdb::Statement s =
      db_->Prepare("SELECT a, typeof(a), b, typeof(b), c, d, length(CAST(d AS BLOB)) FROM t");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Int64(0), int64_t{1} << 40);
  EXPECT_EQ(s.Text(1), "integer");
  EXPECT_EQ(s.Double(2), -0.5);
  EXPECT_EQ(s.Text(3), "real");
  EXPECT_EQ(s.Text(4), "copied");
  EXPECT_EQ(s.Int64(6), 20);
  EXPECT_EQ(s.Blob(5), std::vector<uint8_t>(kept.begin(), kept.end()));
}

TEST_F(DatabaseTest, blobs_bound_in_place_are_stored_and_viewed_as_they_are) {
  db_->Execute("CREATE TABLE t (n, b)");
  const std::vector<uint8_t> bytes{0, 255, 0, 7};
  const uint8_t none = 0;
  struct Case {
    int n;
    std::span<const uint8_t> bound;
  };
  const Case cases[] = {{1, bytes}, {2, {&none, 0}}, {3, {}}};
  gdb::Statement insert = db_->Prepare("INSERT INTO t VALUES (?, ?)");
  for (const Case& c : cases) {
    insert.BindInt64(1, c.n).BindBlobInPlace(2, c.bound).Run();
    insert.Reset();
  }
  gdb::Statement s = db_->Prepare("SELECT n, typeof(b), b FROM t ORDER BY n");
  // Bytes and their zeros as given; no bytes are a blob still, but no bytes at nowhere NULL.
  const char* types[] = {"blob", "blob", "null"};
  for (const Case& c : cases) {
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Text(1), types[c.n - 1]) << c.n;
    const std::span<const uint8_t> view = s.BlobView(2);
    EXPECT_EQ(std::vector<uint8_t>(view.begin(), view.end()),
              std::vector<uint8_t>(c.bound.begin(), c.bound.end()))
        << c.n;
  }
  gdb::Statement null = db_->Prepare("SELECT NULL");
  ASSERT_TRUE(null.Step());
  EXPECT_TRUE(null.BlobView(0).empty());
}

TEST_F(DatabaseTest, an_index_made_in_a_transaction_leaves_the_connection_as_it_was) {
  struct Case {
    const char* sql;
    bool made;
  };
  const Case cases[] = {
      {"CREATE INDEX t_b ON t(b, a)", true},
      {"CREATE UNIQUE INDEX t_b ON t(b)", false},  // b repeats
  };
  auto pragma = [&](const std::string& name) {
    gdb::Statement s = db_->Prepare("PRAGMA " + name);
    return s.Step() ? s.Int64(0) : -1;
  };
  db_->Execute("CREATE TABLE t (a INTEGER PRIMARY KEY, b INTEGER)");
  db_->Execute("PRAGMA cache_size = -4000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    db_->Execute("BEGIN; DELETE FROM t; DROP INDEX IF EXISTS t_b");
    db_->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
        " INSERT INTO t SELECT i, i % 7 FROM n");
    if (c.made)
      EXPECT_NO_THROW(db_->CreateIndex(c.sql));
    else
      EXPECT_THROW(db_->CreateIndex(c.sql), com::ComError);
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_EQ(pragma("cache_size"), -4000);
    if (c.made) {
      gdb::Statement used = db_->Prepare("SELECT count(*) FROM t INDEXED BY t_b WHERE b = 3");
      ASSERT_TRUE(used.Step());
      EXPECT_EQ(used.Int64(0), 714);
    }
    db_->Execute("COMMIT");
  }
}

TEST_F(DatabaseTest, a_new_file_takes_pages_of_8_kb_and_an_existing_one_keeps_its_own) {
  auto pageSize = [](gdb::Database& db) {
    gdb::Statement s = db.Prepare("PRAGMA page_size");
    return s.Step() ? s.Int64(0) : -1;
  };
  db_->Execute("CREATE TABLE t (a)");
  EXPECT_EQ(pageSize(*db_), 8192);
  const std::string older = dir_.Path() + "/older.sqlite";
  gdb::Database::Open(older, true)->Execute("PRAGMA page_size = 1024; CREATE TABLE t (a)");
  EXPECT_EQ(pageSize(*gdb::Database::Open(older, true)), 1024);
}

TEST_F(DatabaseTest, a_file_that_is_no_database_does_not_open) {
  std::string path = dir_.Path() + "/text.txt";
  FILE* f = fopen(path.c_str(), "w");
  fputs("this is certainly not an SQLite database file, just some text", f);
  fclose(f);
  EXPECT_THROW(gdb::Database::Open(path, false), com::ComError);
}

// A name no opening could ever take is refused with the reason at once, by the connection, the
// workspace and the catalog: a link leading nowhere, whose target SQLite would have made wherever
// it leads, and a FIFO, which were said not to exist.
TEST_F(DatabaseTest, a_link_leading_nowhere_or_a_fifo_is_refused_with_the_reason) {
  const std::string path = dir_.File("named.gpkg");
  win::testing::ForEachNoFileKind(path, [&](const std::string& reason) {
    const std::string said = "Cannot open the geodatabase '" + path + "': " + reason;
    for (bool create : {false, true}) {
      try {
        gdb::Database::Open(path, create);
        ADD_FAILURE() << "opened";
      } catch (const com::ComError& e) {
        EXPECT_EQ(e.Description(), said);
      }
    }
    try {
      gdb::OpenWorkspace(path);
      ADD_FAILURE() << "opened";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Description(), said);
    }
    EXPECT_EQ(gdb::UnresolvedCatalogPathReason(gdb::JoinCatalogPath(path, "Feeders")), said);
  });
}

// A write into a file another import was writing failed with SQLite's "database is locked" alone.
TEST_F(DatabaseTest, a_write_into_a_file_another_program_writes_says_who_holds_it) {
  const std::string path = dir_.Path() + "/held.sqlite";
  auto writer = gdb::Database::Open(path, true);
  writer->Execute("CREATE TABLE t (a); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
  auto other = gdb::Database::Open(path, false);
  for (const auto& write : std::vector<std::function<void()>>{
           [&] { other->Execute("INSERT INTO t VALUES (2)"); },
           [&] { other->Prepare("INSERT INTO t VALUES (2)").Step(); }}) {
    try {
      write();
      ADD_FAILURE() << "written";
    } catch (const com::ComError& e) {
      EXPECT_TRUE(e.Description().ends_with(
          "database is locked: another program is writing the geodatabase"))
          << e.Description();
    }
  }
  writer->Execute("COMMIT");
  other->Execute("INSERT INTO t VALUES (2)");
}

// A second import into a file another import was writing read first and then failed at its first
// write at once: SQLite does not wait for a transaction that has read. It now waits before it reads
// anything, says who holds the file when the wait ends, and goes through once the file is free.
TEST_F(DatabaseTest, a_transaction_waits_for_another_programs_write_before_it_reads) {
  const std::string path = dir_.Path() + "/held.sqlite";
  auto writer = gdb::Database::Open(path, true);
  writer->Execute("CREATE TABLE t (a); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
  auto other = gdb::Database::Open(path, false);
  bool read = false;
  const auto import = [&] {
    gdb::InSavepoint(*other, "import", [&] {
      read = other->Prepare("SELECT COUNT(*) FROM t").Step();
      other->Execute("INSERT INTO t VALUES (2)");
    });
  };
  try {
    import();
    ADD_FAILURE() << "written";
  } catch (const com::ComError& e) {
    EXPECT_TRUE(
        e.Description().ends_with("database is locked: another program is writing the geodatabase"))
        << e.Description();
  }
  EXPECT_FALSE(read);
  EXPECT_FALSE(other->InTransaction());
  writer->Execute("COMMIT");
  import();
  gdb::Statement count = writer->Prepare("SELECT COUNT(*) FROM t");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int64(0), 2);
}

// A writer in a folder others may write opens its file under its own name only: a link there is
// refused at the open itself, however it came there; the folder may be reached through a link.
TEST_F(DatabaseTest, a_file_opened_without_following_refuses_a_link_at_its_name_only) {
  db_->Execute("CREATE TABLE kept (a)");
  const std::string link = dir_.File("linked.sqlite");
  std::filesystem::create_symlink(dir_.File("plain.sqlite"), link);
  try {
    gdb::Database::OpenNoFollow(link);
    ADD_FAILURE() << "opened through the link";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Description(),
              "Cannot open the geodatabase '" + link + "': it is a link, which is not followed");
  }
  EXPECT_TRUE(gdb::Database::Open(link, false)->TableExists("kept"));

  std::filesystem::create_directory_symlink(dir_.Path(), dir_.File("folder"));
  EXPECT_TRUE(gdb::Database::OpenNoFollow(dir_.File("folder/plain.sqlite"))->TableExists("kept"));
  EXPECT_THROW(gdb::Database::OpenNoFollow(dir_.File("missing.sqlite")), com::ComError);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("missing.sqlite")));
}

}  // namespace
