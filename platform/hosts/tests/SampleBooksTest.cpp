// The sample books keep to the folder named: nothing there is overwritten or followed out of it,
// and a write that fails leaves nothing behind for the next try to stumble on.
#include "SampleBooks.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "win/testing/FileText.h"
#include "win/testing/PlantedNames.h"
#include "win/testing/ScopedTempDir.h"

namespace sample_books {

namespace fs = std::filesystem;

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
  using win::testing::PlantedName;
  win::testing::ExpectPlantedNamesRefused(
      folder_, outside_,
      {{"book.raw", PlantedName::kLinkToNowhere},
       {"book.sdr", PlantedName::kLinkToFile},
       {"book.sdr", PlantedName::kFile}},
      [](const std::string& refusal) { return refusal; },
      [this]() -> std::string {
        try {
          hosts::WriteSampleBooks(folder_);
        } catch (const hosts::SampleRefused& e) {
          return e.what();
        }
        return "written";
      });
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
  EXPECT_EQ(win::testing::FileText(folder_ + "/book.raw"), win::testing::FileText(paths[0]));
}

}  // namespace sample_books
