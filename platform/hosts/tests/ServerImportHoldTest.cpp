// Imports into one new schema of a server: a cancelled maker removes it only while no other
// import holds it and none saved into it.
#include "ServerImportHold.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "gdb/Database.h"
#include "gdb/testing/ServerCluster.h"

namespace {

TEST(ServerImportHoldTest, a_made_schema_goes_only_while_no_other_import_holds_or_saved_into_it) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::ServerConnection connection = cluster->Connection();
  connection.schema = "held_" + std::to_string(getpid());
  const std::string schema = gdb::Database::QuoteIdentifier(connection.schema);
  const std::shared_ptr<gdb::Database> admin = gdb::Database::Open(cluster->Connection());
  auto exists = [&] {
    gdb::Statement s = admin->Prepare("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?");
    s.Bind(1, com::Variant(connection.schema));
    return s.Step();
  };
  struct Case {
    const char* name;
    bool otherHolds;  // another import is in the schema
    int saves;        // saves into it, by imports that ended
    bool removed;
  };
  for (const Case c : {Case{"alone", false, 0, true}, Case{"another import in it", true, 0, false},
                       Case{"another import saved", false, 1, false}}) {
    SCOPED_TRACE(c.name);
    {
      hosts::ServerImportHold maker(connection);
      ASSERT_TRUE(maker.Made());
      admin->Execute("CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
                     ".gdb_versions(name text, state bigint); INSERT INTO " + schema +
                     ".gdb_versions VALUES('SDE.DEFAULT', " + std::to_string(c.saves) + ")");
      std::optional<hosts::ServerImportHold> other;
      if (c.otherHolds) {
        other.emplace(connection);
        EXPECT_FALSE(other->Made());
      }
      EXPECT_EQ(maker.RemoveMade(), c.removed);
      EXPECT_EQ(exists(), !c.removed);
    }
    admin->Execute("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
  }
  // An import that failed before making it says the geodatabase is as it was.
  {
    hosts::ServerImportHold maker(connection);
    ASSERT_TRUE(maker.Made());
    EXPECT_TRUE(maker.RemoveMade());
  }
  // A schema that was there is never removed.
  admin->Execute("CREATE SCHEMA " + schema);
  {
    hosts::ServerImportHold joiner(connection);
    EXPECT_FALSE(joiner.Made());
    EXPECT_FALSE(joiner.RemoveMade());
  }
  EXPECT_TRUE(exists());
  admin->Execute("DROP SCHEMA " + schema + " CASCADE");
}

}  // namespace
