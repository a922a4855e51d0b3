// Sessions of one server meeting each other: a deadlock's victim and a serialization failure are
// told to try again, and learn whether their transaction is still there.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/testing/ServerCluster.h"

namespace {

using gdb::testing::ServerTest;

// How a write is sent: a statement in a savepoint of its own, which a failure takes back alone,
// or a text run as it is, whose failure spoils the transaction.
struct WriteWay {
  const char* name;
  bool inOwnSavepoint;
};
constexpr WriteWay kWriteWays[] = {{"a prepared UPDATE", true}, {"an executed UPDATE", false}};

// The failure of a write adding 10 to a row, if it failed.
std::optional<com::ComError> AddTen(gdb::Database& db, int id, bool inOwnSavepoint) {
  const std::string sql = "UPDATE notes SET value = value + 10 WHERE id = " + std::to_string(id);
  try {
    if (inOwnSavepoint)
      db.Prepare(sql).Step();
    else
      db.Execute(sql);
  } catch (const com::ComError& e) {
    return e;
  }
  return std::nullopt;
}

// The failure of a COMMIT, if it failed.
std::optional<com::ComError> Commit(gdb::Database& db) {
  try {
    db.Execute("COMMIT");
  } catch (const com::ComError& e) {
    db.Execute("ROLLBACK");
    return e;
  }
  return std::nullopt;
}

class ServerContentionTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (!cluster_) return;
    schema_.emplace(*cluster_);
    Open()->Execute(
        "CREATE TABLE notes (id int PRIMARY KEY, value int); INSERT INTO notes VALUES (1, 0), (2, "
        "0)");
  }

  std::shared_ptr<gdb::Database> Open() const { return gdb::Database::Open(schema_->Connection()); }

  std::string Values() const {
    gdb::Statement s =
        Open()->Prepare("SELECT string_agg(value::text, ',' ORDER BY id) FROM notes");
    return s.Step() ? s.Text(0) : "";
  }

  std::optional<gdb::testing::ServerSchema> schema_;
};

TEST_F(ServerContentionTest,
       a_deadlock_victim_is_told_to_try_again_and_whether_its_transaction_stays) {
  if (!cluster_) return;
  for (const WriteWay& way : kWriteWays) {
    SCOPED_TRACE(way.name);
    Open()->Execute("UPDATE notes SET value = 0");
    const std::shared_ptr<gdb::Database> first = Open(), second = Open();
    // Each holds one row and then writes the other's: the server cancels one of the two.
    struct Side {
      std::optional<com::ComError> crossed, committed;
    } sides[2];
    const auto run = [&](gdb::Database& db, int own, Side& side) {
      side.crossed = AddTen(db, 3 - own, way.inOwnSavepoint);
      side.committed = Commit(db);
    };
    first->Execute("BEGIN");
    first->Execute("UPDATE notes SET value = 1 WHERE id = 1");
    second->Execute("BEGIN");
    second->Execute("UPDATE notes SET value = 2 WHERE id = 2");
    std::thread other([&] { run(*first, 1, sides[0]); });
    run(*second, 2, sides[1]);
    other.join();

    ASSERT_NE(sides[0].crossed.has_value(), sides[1].crossed.has_value());
    const int victim = sides[0].crossed ? 0 : 1;
    const com::ComError& failure = *sides[victim].crossed;
    EXPECT_EQ(failure.Number(), gdb::kVersionBusy) << failure.Description();
    EXPECT_NE(failure.Description().find("deadlock"), std::string::npos) << failure.Description();
    EXPECT_FALSE(sides[1 - victim].committed) << sides[1 - victim].committed->Description();
    // In its own savepoint only the cancelled statement is taken back, and the victim's own row
    // is saved; else the transaction went with it, the caller hears so and its COMMIT fails.
    EXPECT_NE(failure.Description().find(way.inOwnSavepoint ? "; try again"
                                                            : "roll back and begin again"),
              std::string::npos)
        << failure.Description();
    EXPECT_EQ(sides[victim].committed.has_value(), !way.inOwnSavepoint);
    const std::string victimRow = std::to_string((way.inOwnSavepoint ? victim + 1 : 0) + 10);
    EXPECT_EQ(Values(), victim == 0 ? victimRow + ",2" : "1," + victimRow);
  }
}

TEST_F(ServerContentionTest, a_serialization_failure_is_told_to_try_again) {
  if (!cluster_) return;
  for (const WriteWay& way : kWriteWays) {
    SCOPED_TRACE(way.name);
    Open()->Execute("UPDATE notes SET value = 0");
    const std::shared_ptr<gdb::Database> db = Open();
    db->Execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
    db->Execute("UPDATE notes SET value = 5 WHERE id = 2");
    // Another session changes the row after this transaction's snapshot was taken.
    Open()->Execute("UPDATE notes SET value = value + 1 WHERE id = 1");
    const std::optional<com::ComError> failure = AddTen(*db, 1, way.inOwnSavepoint);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), gdb::kVersionBusy) << failure->Description();
    EXPECT_NE(
        failure->Description().find(way.inOwnSavepoint ? "try again" : "roll back and begin again"),
        std::string::npos)
        << failure->Description();
    // A transaction kept saves its earlier row; one lost saves nothing.
    EXPECT_EQ(Commit(*db).has_value(), !way.inOwnSavepoint);
    EXPECT_EQ(Values(), way.inOwnSavepoint ? "1,5" : "1,0");
  }
}

}  // namespace
