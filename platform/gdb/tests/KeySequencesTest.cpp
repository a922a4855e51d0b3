// Keys of tables their callers number, reserved on a server by writers at once: neither waits
// for the other's transaction, and no key is given twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/TableLayout.h"
#include "gdb/testing/ServerCluster.h"

namespace {

using gdb::testing::ServerTest;

int64_t Sequence(gdb::Database& db, const std::string& name) {
  gdb::Statement s = db.Prepare("SELECT seq FROM gdb_sequences WHERE name = ?");
  s.BindText(1, name);
  return s.Step() ? s.Int64(0) : -1;
}

TEST_F(ServerTest, KeysReservedInOpenTransactionsNeitherWaitNorMeet) {
  gdb::testing::ServerSchema schema(*cluster_);
  auto first = gdb::Database::Open(schema.Connection());
  auto second = gdb::Database::Open(schema.Connection());
  const gdb::TableLayout& layout = gdb::LayoutOf(*first);
  layout.EnsureLayoutObjects(*first);
  first->Execute("INSERT INTO gdb_sequences VALUES ('points', 5), ('lines', 9)");
  const std::vector<std::string> both{"points", "lines"};

  gdb::Savepoint firstWrite(*first, "write");
  EXPECT_EQ(layout.ReserveKeys(*first, both, 3), 10);
  {
    gdb::Savepoint secondWrite(*second, "write");
    EXPECT_EQ(layout.ReserveKeys(*second, both, 2), 13);
    secondWrite.Release();
  }
  // Keys of a write taken back stay unused.
  firstWrite.RollBack();
  EXPECT_EQ(layout.ReserveKeys(*first, both, 1), 15);
  EXPECT_EQ(Sequence(*second, "points"), 15);
  EXPECT_EQ(Sequence(*second, "lines"), 15);

  // A sequence no one else sees yet is taken in the writer's own transaction.
  gdb::Savepoint made(*first, "made");
  first->Execute("INSERT INTO gdb_sequences VALUES ('new', 20)");
  EXPECT_EQ(layout.ReserveKeys(*first, {"new"}, 4), 21);
  EXPECT_EQ(Sequence(*first, "new"), 24);
  made.RollBack();
  EXPECT_EQ(Sequence(*first, "new"), -1);
}

}  // namespace
