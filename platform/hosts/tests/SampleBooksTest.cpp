// The sample books keep to the folder named: nothing there is overwritten or followed out of it,
// and a write that fails leaves nothing behind for the next try to stumble on.
#include "SampleBooks.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win/testing/ScopedTempDir.h"

namespace sample_books {

namespace fs = std::filesystem;

std::string TextOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SampleBooksTest : public ::testing::Test {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  win::testing::ScopedTempDir dir_;
  const std::string folder_ = dir_.File("sample");
  const std::string outside_ = dir_.File("outside.raw");
};

TEST_F(SampleBooksTest, a_present_file_or_link_is_refused_by_name_and_never_followed) {
  const struct Case {
    const char* name;
    const char* there;  // "link" to outside_ (dangling unless `outsideExists`), or "file"
    bool outsideExists;
    const char* said;
  } cases[] = {
      {"book.raw", "link", false, " exists already, as a link"},
      {"book.sdr", "link", true, " exists already, as a link"},
      {"book.sdr", "file", false, " exists already"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.there);
    fs::remove_all(folder_);
    fs::remove(outside_);
    fs::create_directory(folder_);
    if (c.outsideExists) std::ofstream(outside_) << "kept\n";
    const std::string path = folder_ + "/" + c.name;
    if (std::string(c.there) == "link")
      fs::create_symlink(outside_, path);
    else
      std::ofstream(path) << "kept\n";
    try {
      hosts::WriteSampleBooks(folder_);
      ADD_FAILURE() << "written";
    } catch (const hosts::SampleRefused& e) {
      EXPECT_EQ(e.what(), path + c.said);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{c.name});
    if (c.outsideExists)
      EXPECT_EQ(TextOfFile(outside_), "kept\n");
    else
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside_)));
  }
}

// Written in a child whose files may not grow past `limit` bytes, as on a full disk; the
// message it was refused with, or why it was not.
std::string WrittenWithinLimit(const std::string& folder, rlim_t limit) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    const rlimit fileSize{limit, limit};
    std::signal(SIGXFSZ, SIG_IGN);
    std::string said = "written";
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) said = "no limit";
    try {
      if (said == "written") hosts::WriteSampleBooks(folder);
    } catch (const hosts::SampleRefused& e) {
      said = e.what();
    }
    const bool sent = ::write(pipe[1], said.data(), said.size()) == ssize_t(said.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return said;
}

TEST_F(SampleBooksTest, a_write_that_fails_leaves_nothing_and_the_next_try_writes_both) {
  const std::vector<std::string> paths = hosts::WriteSampleBooks(dir_.File("whole"));
  ASSERT_EQ(paths.size(), 2u);
  const uintmax_t firstSize = fs::file_size(paths[0]);
  ASSERT_GT(fs::file_size(paths[1]), firstSize);
  // The first book cut short, and the second after the first was written whole.
  const struct {
    rlim_t limit;
    const char* cut;
  } cases[] = {{64, "/book.raw"}, {firstSize, "/book.sdr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    fs::remove_all(folder_);
    EXPECT_EQ(WrittenWithinLimit(folder_, c.limit),
              "cannot write " + folder_ + c.cut + ": File too large");
    EXPECT_EQ(Entries(), std::vector<std::string>{});
  }
  EXPECT_EQ(hosts::WriteSampleBooks(folder_),
            (std::vector<std::string>{folder_ + "/book.raw", folder_ + "/book.sdr"}));
  EXPECT_EQ(TextOfFile(folder_ + "/book.raw"), TextOfFile(paths[0]));
}

}  // namespace sample_books
