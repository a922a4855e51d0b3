#include "surveycore/FileWriteBack.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gdb/Database.h"
#include "win/testing/ScopedTempDir.h"

namespace surveycore {
namespace {

// Whether another program may begin writing the SQLite file at `path` at once.
bool AnotherProgramMayWrite(const std::string& path) {
  const std::string command =
      "sqlite3 -cmd '.timeout 0' '" + path + "' 'BEGIN IMMEDIATE; ROLLBACK;' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A write-back asked while the process writes the file leaves its lock held: another import
// must not write into the file under it.
TEST(FileWriteBack, leaves_the_lock_the_process_holds_on_the_file) {
  win::testing::ScopedTempDir dir;
  const std::string path = dir.Path() + "/held.gpkg";
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(path, true);
  db->Execute("CREATE TABLE t (x INTEGER)");
  ASSERT_TRUE(AnotherProgramMayWrite(path));
  db->Execute("BEGIN IMMEDIATE");
  db->Execute("INSERT INTO t VALUES (1)");
  ASSERT_FALSE(AnotherProgramMayWrite(path));

  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  StartWriteBack(file);
  EXPECT_FALSE(AnotherProgramMayWrite(path));
  db->Execute("COMMIT");
  EXPECT_TRUE(AnotherProgramMayWrite(path));
}

}  // namespace
}  // namespace surveycore
