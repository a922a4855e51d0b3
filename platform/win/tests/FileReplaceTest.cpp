// Replacing a file whole as a user other than its owner: the file's own permission decides,
// another user's file the user may write keeps its owner, and a failed overwrite loses nothing.
// Root may write any file, so the writes run in a child process that drops to another user.
#include "win/FileReplace.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "win/testing/ScopedTempDir.h"

namespace win {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

std::string TextOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The other user writes its temporary file beside the one it replaces.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);
  }

  // Runs `write` as the other user (in kOtherGroup) where the test runs as root, else as the
  // test's user; the errno it gives, or -1 when the child could not become that user.
  static int AsOtherUser(const std::function<int()>& write) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::geteuid() == 0 && (::setgroups(1, &kOtherGroup) != 0 || ::setgid(kOtherGroup) != 0 ||
                               ::setuid(kOtherUser) != 0))
        ::_exit(255);
      ::_exit(write());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
  }

  // Entries of the folder besides `path`: temporaries left behind.
  size_t OtherEntries(const std::string& path) const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      count += entry.path() != path;
    return count;
  }

  testing::ScopedTempDir folder_;
  const std::string path_ = folder_.File("wms.txt");
};

TEST_F(FileReplaceTest, another_users_file_the_user_may_write_is_written_in_place_keeping_owner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file";
  const struct {
    gid_t group;
    mode_t mode;
  } cases[] = {{kOtherGroup, 0664}, {0, 0666}};
  for (const auto& c : cases) {
    std::ofstream(path_, std::ios::binary) << "Title=old\n";
    ASSERT_EQ(::chown(path_.c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod(path_.c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    EXPECT_EQ(AsOtherUser([&] { return ReplaceFileWhole(path_, "Title=new\n", true); }), 0)
        << std::oct << c.mode;
    struct stat after {};
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    EXPECT_EQ(TextOfFile(path_), "Title=new\n");
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(OtherEntries(path_), 0u) << "no copy left";
  }
}

TEST_F(FileReplaceTest, an_overwrite_in_place_that_fails_midway_puts_the_former_text_back) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file";
  std::ofstream(path_, std::ios::binary) << "Title=old\n";
  ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
  const int err = AsOtherUser([&] {
    // Writes past 64 bytes fail with EFBIG, as a full disk fails them.
    const rlimit limit{64, 64};
    std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 254;
    return ReplaceFileWhole(path_, "Title=" + std::string(100, 'x') + "\n", true);
  });
  EXPECT_EQ(err, EFBIG);
  EXPECT_EQ(TextOfFile(path_), "Title=old\n");
  EXPECT_EQ(OtherEntries(path_), 0u);
}

TEST_F(FileReplaceTest, the_users_own_read_only_file_is_refused_whatever_the_folder_allows) {
  const int err = AsOtherUser([&] {
    std::ofstream(path_, std::ios::binary) << "Title=old\n";
    if (::chmod(path_.c_str(), 0444) != 0) return 254;
    return ReplaceFileWhole(path_, "Title=new\n", true);
  });
  EXPECT_EQ(err, EACCES);
  EXPECT_EQ(TextOfFile(path_), "Title=old\n");
  EXPECT_EQ(OtherEntries(path_), 0u);
}

}  // namespace
}  // namespace win
