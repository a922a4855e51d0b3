// Shell and Screen: recorded calls, scripted folder choices, metrics and text measurement.
#include "win/Shell.h"

#include <gtest/gtest.h>

#include "win/Screen.h"
#include "win/testing/ScopedServices.h"

namespace win {
namespace {

TEST(ShellTest, only_web_addresses_are_opened) {
  testing::ScopedServices services;
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://www.example.com/help", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"C:\\Windows\\system32\\calc.exe", false},
      {"/usr/bin/xterm", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"", false},
  };
  for (const auto& [url, opened] : cases) EXPECT_EQ(ShellOpenUrl(url), opened) << url;
  // The seven refused cases must leave no entry, and an accepted address is recorded as given, its
  // upper-case scheme included.
  EXPECT_EQ(services->shellCalls,
            (std::vector<ShellCall>{{"open", "https://www.example.com/help", 0, 0},
                                    {"open", "HTTP://example.com", 0, 0}}));
}

TEST(ShellTest, help_calls_are_recorded) {
  testing::ScopedServices services;
  HtmlHelp("/opt/corvane/help/designer.chm", HH_HELP_CONTEXT, 15103);
  WinHelp("editor.hlp", HELP_CONTEXTPOPUP, 42);
  EXPECT_EQ(services->shellCalls,
            (std::vector<ShellCall>{
                {"htmlhelp", "/opt/corvane/help/designer.chm", HH_HELP_CONTEXT, 15103},
                {"winhelp", "editor.hlp", HELP_CONTEXTPOPUP, 42}}));
}

TEST(ShellTest, folder_browser_answers_from_the_script_then_cancels) {
  testing::ScopedServices services;
  services->folderBrowseAnswers = {{FolderBrowseAnswer::Kind::Folder, "/data/projects"},
                                   {FolderBrowseAnswer::Kind::VirtualItem, ""}};
  const FolderBrowseRequest request{0, "Choose the project folder", 1, 0x10010};
  EXPECT_EQ(BrowseForFolder(request).path, "/data/projects");
  EXPECT_EQ(BrowseForFolder(request).kind, FolderBrowseAnswer::Kind::VirtualItem);
  // The script held two answers, so the third call finds it used up and reports Cancel. That call
  // is still recorded, which makes three requests below.
  EXPECT_EQ(BrowseForFolder(request).kind, FolderBrowseAnswer::Kind::Cancel);
  EXPECT_EQ(services->folderBrowseRequests.size(), 3u);
  EXPECT_EQ(services->folderBrowseRequests[0], request);
}

TEST(ShellTest, special_folders_resolve_up_to_the_last_one_the_shell_knows) {
  EXPECT_EQ(SHGetSpecialFolderLocation(0, 0), 0);
  EXPECT_EQ(SHGetSpecialFolderLocation(0x10010, 0x11), 0x11);
  EXPECT_EQ(SHGetSpecialFolderLocation(0, 0x3B), 0x3B);
  // 0x3B is the last number accepted. Failure is nullopt and not 0, because 0 is itself a valid
  // folder number, as the first check shows.
  EXPECT_EQ(SHGetSpecialFolderLocation(0, 0x3C), std::nullopt);
  EXPECT_EQ(SHGetSpecialFolderLocation(0, -1), std::nullopt);
}

TEST(ScreenTest, metrics_and_deterministic_text_measurement) {
  testing::ScopedServices services;
  EXPECT_EQ(TwipsPerPixelX(), 15);
  EXPECT_EQ(ScreenWidthTwips(), 15360);
  EXPECT_EQ(ScreenHeightTwips(), 11520);
  // The line break separates two characters from three, the latter nine bytes long. The width
  // follows the longer line in characters, 3 x 100 twips, and the height is 2 lines x 240 twips.
  const TextExtent extent = MeasureText("ab\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 10);
  EXPECT_EQ(extent.widthTwips, 300);
  EXPECT_EQ(extent.heightTwips, 480);
  // Empty text still has the height of one line: 8.25 points are 165 twips, and 165 x 1.2 = 198,
  // the same ratio as 200 to 240 above.
  EXPECT_EQ(MeasureText("", 8.25).heightTwips, 198);
  services->screen.twipsPerPixelY = 12;
  EXPECT_EQ(TwipsPerPixelY(), 12);
}

}  // namespace
}  // namespace win
