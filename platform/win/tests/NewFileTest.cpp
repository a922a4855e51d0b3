// A new file is made only where nothing is: whatever is at the name already (a link, leading
// anywhere or nowhere, a file, a FIFO) is left as it is, never followed nor waited on; a write
// that fails takes the file away again.
#include "win/NewFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/testing/FileSizeLimit.h"
#include "win/testing/FileText.h"
#include "win/testing/ScopedTempDir.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using testing::FileText;

TEST(NewFileTest, what_is_at_the_name_already_is_left_as_it_is) {
  testing::ScopedTempDir dir;
  const std::string path = dir.File("new.txt"), outside = dir.File("outside.txt");
  const struct {
    const char* there;
    const char* present;
  } cases[] = {
      {"link", " exists already, as a link"},
      {"dangling link", " exists already, as a link"},
      {"file", " exists already"},
      {"fifo", " exists already"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.there);
    const std::string there = c.there;
    fs::remove(path);
    fs::remove(outside);
    if (there == "link" || there == "file")
      std::ofstream(there == "file" ? path : outside) << "kept\n";
    if (there == "link" || there == "dangling link") fs::create_symlink(outside, path);
    if (there == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    EXPECT_EQ(PresentAlready(path), path + c.present);
    EXPECT_EQ(MakeNewFile(path), EEXIST);
    EXPECT_EQ(WriteNewFile(path, "written\n"), EEXIST);
    EXPECT_EQ(OpenNewFile(path), -EEXIST);
    EXPECT_EQ(NewFileRefusal(path, EEXIST), path + " exists already");
    if (there == "dangling link") {
      EXPECT_FALSE(fs::exists(outside));
    } else if (there != "fifo") {
      EXPECT_EQ(FileText(path), "kept\n");
    }
  }
}

TEST(NewFileTest, a_free_name_is_made_empty_written_or_held_open) {
  testing::ScopedTempDir dir;
  EXPECT_EQ(PresentAlready(dir.File("empty.txt")), "");
  EXPECT_EQ(MakeNewFile(dir.File("empty.txt")), 0);
  EXPECT_TRUE(fs::is_regular_file(dir.File("empty.txt")));
  EXPECT_EQ(FileText(dir.File("empty.txt")), "");

  EXPECT_EQ(WriteNewFile(dir.File("written.txt"), "written\n"), 0);
  EXPECT_EQ(FileText(dir.File("written.txt")), "written\n");

  const int fd = OpenNewFile(dir.File("open.txt"));
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, "one\n", 4), 4);
  EXPECT_EQ(::write(fd, "two\n", 4), 4);
  EXPECT_EQ(::close(fd), 0);
  EXPECT_EQ(FileText(dir.File("open.txt")), "one\ntwo\n");

  const std::string lost = dir.File("missing/new.txt");
  EXPECT_EQ(MakeNewFile(lost), ENOENT);
  EXPECT_EQ(NewFileRefusal(lost, ENOENT), "cannot write " + lost + ": No such file or directory");
}

// As on a full disk: the file cut short goes, so that the next try finds the name free.
TEST(NewFileTest, a_write_that_fails_takes_the_file_away) {
  testing::ScopedTempDir dir;
  const std::string path = dir.File("cut.txt");
  {
    testing::FileSizeLimit limit(4);
    EXPECT_EQ(WriteNewFile(path, "longer than four bytes\n"), EFBIG);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  EXPECT_EQ(WriteNewFile(path, "whole\n"), 0);
  EXPECT_EQ(FileText(path), "whole\n");
}

}  // namespace
}  // namespace win
