/*
 * Checks integer settings kept in the registry by section and key, with a default for what is
 * missing, including a read after another process wrote the value.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "morrow/Profile.h"
#include "win/RegistryStore.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace morrow {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(ProfileTest, a_missing_section_or_key_gives_the_default) {
  EXPECT_EQ(QwGetProfileInt("SymbolEditor", "Units", 2), 2);
  ASSERT_TRUE(QwWriteProfileInt("SymbolEditor", "Zoom", 100));
  // The section exists by now but the key doesn't. A different default, 7, shows that the caller's
  // value is returned.
  EXPECT_EQ(QwGetProfileInt("SymbolEditor", "Units", 7), 7);
  EXPECT_EQ(QwGetProfileInt("SymbolEditor", "Zoom", 0), 100);
}

TEST_F(ProfileTest, an_integer_written_reads_back_in_a_new_process) {
  const pid_t writer = ::fork();
  // _exit skips destructors, so the child doesn't tear down root_ under the parent, and the value
  // must already be in the files when the write returns.
  if (writer == 0) ::_exit(QwWriteProfileInt("ChartSymbolEditor", "Units", -8) ? 0 : 1);
  // Starting at -1 keeps a failed wait from looking like a normal exit with code 0.
  int status = -1;
  ::waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // This process reads the hive files anew, as a new process would.
  win::DropRegistryCache();
  EXPECT_EQ(QwGetProfileInt("ChartSymbolEditor", "Units", 2), -8);
  EXPECT_EQ(QwGetProfileInt("TextSymbolEditor", "Units", 2), 2);
}

}  // namespace
}  // namespace morrow
