// Two imports into one new geodatabase: one makes the file, the other joins it, and the maker's
// failure never removes a file the other holds.
#include "GeodatabaseFileHold.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace {

class GeodatabaseFileHoldTest : public ::testing::Test {
 protected:
  win::testing::ScopedTempDir dir_;
  const std::string path_ = dir_.File("new.gpkg");
};

TEST_F(GeodatabaseFileHoldTest,
       of_two_imports_one_makes_the_file_and_keeps_it_while_the_other_holds_it) {
  hosts::GeodatabaseFileHold maker(path_);
  EXPECT_TRUE(maker.Made());
  maker.Share();
  {
    hosts::GeodatabaseFileHold other(path_);
    EXPECT_FALSE(other.Made());
    EXPECT_FALSE(other.RemoveMade());
    EXPECT_FALSE(maker.RemoveMade());
    EXPECT_TRUE(std::filesystem::exists(path_));
  }
  EXPECT_TRUE(maker.RemoveMade());
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(GeodatabaseFileHoldTest, an_existing_file_is_never_made_nor_removed) {
  std::ofstream(path_) << "kept";
  hosts::GeodatabaseFileHold hold(path_);
  EXPECT_FALSE(hold.Made());
  EXPECT_FALSE(hold.RemoveMade());
  EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(GeodatabaseFileHoldTest, a_file_removed_by_its_maker_is_made_anew) {
  auto maker = std::make_unique<hosts::GeodatabaseFileHold>(path_);
  ASSERT_TRUE(maker->RemoveMade());
  maker.reset();
  hosts::GeodatabaseFileHold next(path_);
  EXPECT_TRUE(next.Made());
  EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(GeodatabaseFileHoldTest, a_folder_that_does_not_exist_is_said) {
  EXPECT_THROW(hosts::GeodatabaseFileHold(dir_.File("missing/new.gpkg")), std::system_error);
}

// A name no round of making or opening would change was looked at again without end (a link
// leading nowhere) or opened waiting for a writer (a FIFO): each is refused, and nothing made.
TEST_F(GeodatabaseFileHoldTest, a_link_leading_nowhere_or_a_fifo_is_refused_at_once) {
  win::testing::ForEachNoFileKind(path_, [&](const std::string&) {
    EXPECT_THROW(hosts::GeodatabaseFileHold{path_}, std::system_error);
  });
}

}  // namespace
