// The project panel's "..." on the path rows: the folder browser, the chosen folder stored
// relative to the current directory, and the relative path itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InfoProjectTest.h"
#include "ui/Application.h"
#include "ui/UserScript.h"
#include "win/Services.h"
#include "win/Shell.h"
#include "win/testing/ScopedServices.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;

// The project editor host noting, at each change of its enabled state, how many folder
// browsers had been asked for.
class BrowsingHost : public ProjectEditorHost {
 public:
  using ProjectEditorHost::ProjectEditorHost;
  // Notes the count before passing the call on. A count of 0 at the disabling and 1 at the
  // enabling shows that the browser was asked for between the two.
  void SetEnabled(bool enabled) override {
    enables.emplace_back(enabled, win::GetServices().folderBrowseRequests.size());
    ProjectEditorHost::SetEnabled(enabled);
  }
  // One entry for each call, in call order: the state asked for and the number of folder requests
  // made by then.
  std::vector<std::pair<bool, size_t>> enables;
};

class InfoProjectFolderTest : public InfoProjectTest {
 protected:
  // The base has to run first, since the new host takes its vxo and project. The old value is
  // stored before Show, so that the Backup Path cell starts out as "old".
  void SetUp() override {
    InfoProjectTest::SetUp();
    host = std::make_unique<BrowsingHost>(vxo, project);
    host->Show();
    services->currentDirectory = "C:\\data\\proj";
    SetParameter(Code::BackupPath, "old");
    Show();
  }
  // The cast holds because SetUp has put a BrowsingHost into `host`; a test that replaces the host
  // with another type may not call this.
  BrowsingHost& Host() { return static_cast<BrowsingHost&>(*host); }
  // "..." on the row, as the user clicks it.
  void Browse(const std::string& label) {
    // The extension button belongs to the current row, so the row has to be entered before the
    // button can be expected to show.
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    ASSERT_TRUE(host->m_infExtensionBtn.Visible()) << label;
    ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
  }
  // Queues the browser's answer, so it has to be called before Browse. Kinds other than Folder
  // need no path.
  void Answer(win::FolderBrowseAnswer::Kind kind, const std::string& path = {}) {
    services->folderBrowseAnswers.push_back({kind, path});
  }
  // The form was disabled before the browser showed and enabled after, then focused.
  void ExpectDisabledWhileBrowsing() {
    // The counts are absolute: they fit when no folder had been asked for before this click. A
    // test that browses more than once must clear both lists in between.
    const std::vector<std::pair<bool, size_t>> enables = {{false, 0}, {true, 1}};
    EXPECT_EQ(Host().enables, enables);
    EXPECT_TRUE(host->Enabled());
    EXPECT_EQ(ui::App().ActiveForm(), host.get());
  }

  win::testing::ScopedServices services;
};

TEST_F(InfoProjectFolderTest, a_chosen_folder_is_stored_relative_and_marks_the_project_modified) {
  Answer(win::FolderBrowseAnswer::Kind::Folder, "C:\\data\\proj\\backup");
  ASSERT_NO_FATAL_FAILURE(Browse("Backup Path"));

  win::FolderBrowseRequest asked;
  asked.root = 0;
  // The title is the row's label with a carriage return in front, and the request is compared
  // whole, root included.
  asked.title = "\rBackup Path";
  EXPECT_EQ(services->folderBrowseRequests, std::vector<win::FolderBrowseRequest>{asked});
  ExpectDisabledWhileBrowsing();
  // The answer was C:\data\proj\backup and the current directory is C:\data\proj, so ".\backup"
  // remains. The parameter, the cell and the text box must all agree on it.
  EXPECT_EQ(Parameter(Code::BackupPath), com::Variant(".\\backup"));
  EXPECT_EQ(ValueOf("Backup Path"), ".\\backup");
  EXPECT_EQ(host->m_infTxtBox.Text(), ".\\backup");
  // Saved outside a commit, yet marked as a commit marks it.
  EXPECT_TRUE(vxo->modified);
  EXPECT_EQ(host->changes, 1);
}

TEST_F(InfoProjectFolderTest, each_path_row_titles_the_browser_with_its_label) {
  for (const char* label : {"Folder Path", "Symbol Path"}) {
    Answer(win::FolderBrowseAnswer::Kind::Folder, "C:\\data\\symbols");
    ASSERT_NO_FATAL_FAILURE(Browse(label));
    // Requests pile up over the loop, so the last one belongs to the current label.
    EXPECT_EQ(services->folderBrowseRequests.back().title, std::string("\r") + label);
    EXPECT_EQ(ValueOf(label), "..\\symbols");
  }
  EXPECT_EQ(Parameter(Code::FolderPath), com::Variant("..\\symbols"));
  EXPECT_EQ(Parameter(Code::SymbolPath), com::Variant("..\\symbols"));
}

TEST_F(InfoProjectFolderTest, a_cancelled_browser_or_a_virtual_item_changes_nothing) {
  for (auto kind :
       {win::FolderBrowseAnswer::Kind::Cancel, win::FolderBrowseAnswer::Kind::VirtualItem}) {
    // ExpectDisabledWhileBrowsing wants counts of 0 and 1. Without clearing, the second pass would
    // still hold the first pass's entries and count from 1.
    Host().enables.clear();
    services->folderBrowseRequests.clear();
    Answer(kind);
    ASSERT_NO_FATAL_FAILURE(Browse("Backup Path"));
    ExpectDisabledWhileBrowsing();
    EXPECT_EQ(Parameter(Code::BackupPath), com::Variant("old"));
    EXPECT_EQ(ValueOf("Backup Path"), "old");
    // A browser closed without a usable folder must not mark the project modified or report a
    // change, even though the form was disabled and enabled on the way.
    EXPECT_FALSE(vxo->modified);
    EXPECT_EQ(host->changes, 0);
  }
}

TEST_F(InfoProjectFolderTest, text_font_opens_the_font_dialog_and_other_rows_nothing) {
  ui::Script().QueueEditorAnswer({true, "Courier New", nullptr});
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Browse("Text Font"));
  EXPECT_EQ(host->m_infCombo.Text(), "Courier New");
  // The click handler is called directly with the row, so the test does not depend on the
  // extension button showing for Line Width.
  panel->ClickOnExtBtn(host->CtrlManager()->GetRow("Line Width"));
  EXPECT_TRUE(services->folderBrowseRequests.empty());
}

// The current directory, the folder chosen and the path expected from the first to the second.
struct RelativePathCase {
  const char* current;
  const char* chosen;
  const char* relative;
};

// Shared leading folders drop out, each folder left in the current directory becomes one step up,
// and the rest of the chosen path follows. From C:\data\proj\sub to C:\data\symbols, "proj" and
// "sub" are left, giving "..\..\symbols". Names compare whole and by case: "projects" does not
// match "proj", "Data" does not match "data", and with no shared root, as with "c:" against "C:",
// the chosen path comes back unchanged.
TEST(InfoProjectRelativePath, compares_whole_folders_from_the_current_directory) {
  const RelativePathCase cases[] = {
      {"C:\\data\\proj", "C:\\data\\proj", "."},
      {"C:\\data\\proj", "C:\\data\\proj\\symbols", ".\\symbols"},
      {"C:\\data\\proj", "C:\\data\\symbols", "..\\symbols"},
      {"C:\\data\\proj\\sub", "C:\\data\\symbols", "..\\..\\symbols"},
      {"C:\\data\\proj", "D:\\symbols", "D:\\symbols"},
      {"C:\\data\\proj", "c:\\data\\symbols", "c:\\data\\symbols"},
      {"C:\\data", "C:\\", "..\\"},
      // Where comparing characters went astray.
      {"C:\\data\\proj", "C:\\data\\projects", "..\\projects"},
      {"C:\\data\\proj", "C:\\data", "..\\"},
      {"C:\\", "C:\\data", ".\\data"},
      {"C:\\data\\proj", "C:\\Data\\proj", "..\\..\\Data\\proj"},
      {"/home/u/proj", "/home/u/symbols", "../symbols"},
      {"/home/u/proj", "/home/u/proj/symbols/", "./symbols/"},
      {"/", "/home", "./home"},
  };
  win::testing::ScopedServices services;
  for (const RelativePathCase& c : cases) {
    // MakeRelativePath takes just the chosen path and reads the current directory from the
    // services, so it has to be set before each call.
    services->currentDirectory = c.current;
    EXPECT_EQ(InfoProjectPeer::MakeRelativePath(c.chosen), c.relative)
        << c.chosen << " from " << c.current;
  }
}

}  // namespace
}  // namespace designer::testing
