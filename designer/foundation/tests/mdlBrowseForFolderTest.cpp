/*
 * Checks BrowseForFolder against a scripted folder browser. A test queues answers in the services,
 * calls the function, and then compares the returned number, the path and the request that the
 * browser recorded.
 */
#include "foundation/mdlBrowseForFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

using Answer = win::FolderBrowseAnswer;

class BrowseForFolderTest : public ::testing::Test {
 protected:
  win::testing::ScopedServices services_;
};

TEST_F(BrowseForFolderTest, answers_give_result_and_path) {
  struct Case {
    const char* name;
    Answer answer;
    bool queued;
    int32_t result;
    std::string path;
  };
  // A cancelled dialog gives 0 and any choice gives 1, even a virtual item that has no path. In
  // the NUL case the text is ten characters long, and the path ends before the NUL, as "/data".
  const Case cases[] = {
      {"cancel", {}, false, 0, ""},
      {"folder", {Answer::Kind::Folder, "/data/backup"}, true, 1, "/data/backup"},
      // The path comes back whole: no 260-character buffer cuts it.
      {"long folder",
       {Answer::Kind::Folder, "/" + std::string(300, 'd')},
       true,
       1,
       "/" + std::string(300, 'd')},
      {"path with a NUL", {Answer::Kind::Folder, std::string("/data\0rest", 10)}, true, 1, "/data"},
      {"virtual item", {Answer::Kind::VirtualItem, ""}, true, 1, ""},
  };
  for (const Case& c : cases) {
    services_->folderBrowseRequests.clear();
    // The cancel case queues nothing, and a browser without an answer counts as cancelled.
    if (c.queued) services_->folderBrowseAnswers = {c.answer};
    // Shows that the path is overwritten in each case, with an empty text on cancel.
    std::string path = "old";
    EXPECT_EQ(mdlBrowseForFolder::BrowseForFolder(path, 0, "Backup Path\r", 0, 0), c.result)
        << c.name;
    EXPECT_EQ(path, c.path) << c.name;
    ASSERT_EQ(services_->folderBrowseRequests.size(), 1u) << c.name;
    EXPECT_EQ(services_->folderBrowseRequests[0],
              (win::FolderBrowseRequest{0, "Backup Path\r", 0, 0}))
        << c.name;
  }
}

TEST_F(BrowseForFolderTest, owner_and_flags_reach_the_browser) {
  services_->folderBrowseAnswers = {{Answer::Kind::Folder, "/home/user"}};
  std::string path;
  // The two numbers differ so that a mix-up would show: the fourth argument becomes the request's
  // last member and the fifth its third.
  EXPECT_NE(mdlBrowseForFolder::BrowseForFolder(path, 5, "Symbols", 0x10020, 0x41), 0);
  EXPECT_EQ(services_->folderBrowseRequests.at(0),
            (win::FolderBrowseRequest{5, "Symbols", 0x41, 0x10020}));
}

TEST_F(BrowseForFolderTest, an_unresolvable_root_browses_from_the_default_root) {
  services_->folderBrowseAnswers = {{Answer::Kind::Folder, "/data"}};
  std::string path;
  EXPECT_NE(mdlBrowseForFolder::BrowseForFolder(path, 0x7777, "Folder", 0, 0), 0);
  EXPECT_EQ(path, "/data");
  // The request carries no root instead of failing, and the chosen folder is still returned.
  EXPECT_EQ(services_->folderBrowseRequests.at(0).root, std::nullopt);
}

}  // namespace
}  // namespace designer
