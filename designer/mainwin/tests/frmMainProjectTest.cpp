/*
 * Checks how the main window opens a project and how it finds the layout algorithm picked in the
 * combo box. OpenProject sets the path on the shared g_oProject and then asks the dataset manager
 * to open; a recording manager stands in for the real one and notes what it sees at that moment.
 * The refresh that follows shows up in the window's calls list.
 */
#include <optional>

#include "MainWindowTest.h"
#include "com/ComError.h"
#include "mainwin/VXO.h"
#include "schematic/Components.h"
#include "tree/SchematicObjectMgr.h"

namespace designer {
namespace {

// A dataset manager noting the project's path when it is asked to open.
class RecordingManager : public SchematicObjectMgr {
 public:
  // The path is read during the call, so the note proves that it was set beforehand. False is
  // returned, yet the refresh still follows.
  bool OpenDataset(const std::string& name) override {
    com::Bstr path;
    Start::Program().g_oProject->Path(&path);
    requests.push_back(name + "|" + path.str());
    if (failure) throw *failure;
    return false;
  }
  std::vector<std::string> requests;
  // Thrown after the request has been noted; empty means no failure.
  std::optional<com::ComError> failure;
};

class frmMainProjectTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start::Program().g_oVXO = std::make_shared<VXO>();
    manager_ = std::make_shared<RecordingManager>();
    // Replaced after the base SetUp, so that OpenProject reaches the recorder.
    Start::Program().g_oSchematicObjectMgr = manager_;
  }
  std::shared_ptr<RecordingManager> manager_;
};

TEST_F(frmMainProjectTest, open_puts_the_current_path_back_browses_and_refreshes) {
  ASSERT_EQ(Start::Program().g_oProject->SetPath("/data/old.gdb"), S_OK);
  // An empty argument keeps the project's current path.
  main_->OpenProject("");
  EXPECT_EQ(manager_->requests, (std::vector<std::string>{"|/data/old.gdb"}));
  EXPECT_EQ(main_->calls, (std::vector<std::string>{"RefreshMainButtons"}));
  main_->OpenProject("/data/new.gdb");
  EXPECT_EQ(manager_->requests.back(), "|/data/new.gdb");
}

TEST_F(frmMainProjectTest, an_open_that_fails_ends_before_the_refresh) {
  manager_->failure = com::ComError(E_FAIL, "No catalog");
  EXPECT_THROW(main_->OpenProject(""), com::ComError);
  EXPECT_TRUE(main_->calls.empty());
}

TEST_F(frmMainProjectTest, the_selected_layout_task_is_found_by_its_name) {
  schematic::RegisterComponents();
  EXPECT_FALSE(main_->GetSelectedLayoutAlgorithm());  // nothing selected
  main_->cboLayoutTask.AddItem("Tree");
  main_->cboLayoutTask.AddItem("Radial");
  main_->cboLayoutTask.SetText("Tree");
  auto tree = main_->GetSelectedLayoutAlgorithm();
  ASSERT_TRUE(tree);
  com::Bstr name;
  tree->Name(&name);
  EXPECT_EQ(name.str(), "Tree");
  main_->cboLayoutTask.SetText("Radial");  // no algorithm of that name
  EXPECT_FALSE(main_->GetSelectedLayoutAlgorithm());
  // With no project the lookup gives null, even for a name found before.
  Start::Program().g_oProject.Reset();
  main_->cboLayoutTask.SetText("Tree");
  EXPECT_FALSE(main_->GetSelectedLayoutAlgorithm());
}

}  // namespace
}  // namespace designer
