// A user's own file in a folder others may write: whatever another user planted under its name is
// left as it is, and the user's own file is emptied or appended to.
#include "win/OwnFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/testing/FileText.h"
#include "win/testing/ScopedTempDir.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using testing::FileText;

TEST(OwnFileTest, what_another_user_planted_is_left_as_it_is) {
  testing::ScopedTempDir dir;
  const std::string log = dir.File("net.log"), notes = dir.File("notes.txt");
  // For each thing planted at `log`: the errno that both emptying and appending must return, and
  // the text OwnFileRefusal adds after the path for it.
  const struct {
    const char* planted;
    int err;
    const char* said;
  } cases[] = {
      {"link", ELOOP, " is a link, left as it is"},
      {"dangling link", ELOOP, " is a link, left as it is"},
      {"second name", EMLINK, " has other names too, left as it is"},
      {"fifo", ENXIO, " is no regular file, left as it is"},
      {"other user's file", EPERM, " is another user's file, left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    const std::string planted = c.planted;
    // Removing a link takes away the link and not its target, so both names are cleared separately
    // and each case starts with neither.
    fs::remove(log);
    fs::remove(notes);
    // The text a followed link or a second name would expose to the write. For the dangling link
    // it stays missing, so that a file appearing there shows the link was followed.
    if (planted != "dangling link") std::ofstream(notes) << "notes\n";
    if (planted == "link" || planted == "dangling link") {
      fs::create_symlink(notes, log);
    } else if (planted == "second name") {
      // Both names now lead to the same file, so emptying or appending through `log` would change
      // `notes` too.
      fs::create_hard_link(notes, log);
    } else if (planted == "fifo") {
      // Nobody reads from this FIFO, so a plain blocking open for writing would wait here without
      // end.
      ASSERT_EQ(::mkfifo(log.c_str(), 0666), 0);
    } else {
      if (::geteuid() != 0) continue;  // only root makes another user's file
      std::ofstream(log) << "notes\n";
      ASSERT_EQ(::chown(log.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(EmptyOwnFile(log), c.err);
    EXPECT_EQ(AppendToOwnFile(log, "line\n"), c.err);
    EXPECT_EQ(OwnFileRefusal(log, c.err), log + c.said);
    if (planted == "dangling link") {
      EXPECT_FALSE(fs::exists(notes));
    } else {
      EXPECT_EQ(FileText(notes), "notes\n");
    }
    if (planted == "other user's file") {
      // Here `log` is itself the planted file, so its own text is checked besides that of `notes`.
      EXPECT_EQ(FileText(log), "notes\n");
    }
  }
}

TEST(OwnFileTest, the_users_own_file_is_made_emptied_and_appended_to) {
  testing::ScopedTempDir dir;
  const std::string log = dir.File("net.log");
  // The first append finds no file and makes it; the second has to keep what is there.
  EXPECT_EQ(AppendToOwnFile(log, "first\n"), 0);
  EXPECT_EQ(AppendToOwnFile(log, "second\n"), 0);
  EXPECT_EQ(FileText(log), "first\nsecond\n");
  EXPECT_EQ(EmptyOwnFile(log), 0);
  EXPECT_EQ(FileText(log), "");
  fs::remove(log);
  // Emptying makes the file too when there is none, and succeeds.
  EXPECT_EQ(EmptyOwnFile(log), 0);
  EXPECT_TRUE(fs::is_regular_file(log));
  // Only the file is made, not its folder: a missing folder gives ENOENT.
  EXPECT_EQ(EmptyOwnFile(dir.File("missing/net.log")), ENOENT);
  EXPECT_EQ(OwnFileRefusal(dir.File("missing/net.log"), ENOENT),
            "cannot write " + dir.File("missing/net.log") + ": No such file or directory");
}

}  // namespace
}  // namespace win
