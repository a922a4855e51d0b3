// The project editor beside the program's main window and application object: the command that
// restores the default placements, the main window's among them, and the editor unloaded as the
// project closes.
#include <gtest/gtest.h>

#include "grid/PlexisUtilBuilders.h"
#include "mainwin/frmMain.h"
#include "mainwin/testing/EditorTest.h"
#include "mainwin/testing/OverApplicationObject.h"
#include "schematic/Components.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ContextMenuTest.h"

namespace designer::testing {
namespace {

class ProjectEditorDefaultsTest : public OverApplicationObject<ContextMenuTest> {
 protected:
  void SetUp() override {
    OverApplicationObject<ContextMenuTest>::SetUp();
    schematic::RegisterComponents();
    PlexisUtil::ResetBuilderLists();
  }
  void TearDown() override {
    Start::Program().g_frmMain = nullptr;
    PlexisUtil::ResetBuilderLists();
    OverApplicationObject<ContextMenuTest>::TearDown();
  }
};

TEST_F(ProjectEditorDefaultsTest, restoring_the_defaults_keeps_only_verify_on_save) {
  const char* placements[] = {
      "Main Window Position",         "Main Window State",         "Rebar Layout",
      "Edit Dataset Window Position", "Edit Dataset Window State", "Edit Dataset Splitter Percent",
      "Query Editor Window Position"};
  for (bool lockHeld : {true, false}) {
    SCOPED_TRACE(lockHeld ? "lock held" : "read-only");
    Start::Program().g_bEditLockHeld = lockHeld;
    frmMain main;
    Start::Program().g_frmMain = &main;
    main.Move(300, 400, 9000, 7000);
    frmVXTree& editor = Shown();
    Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(false);
    for (const char* value : placements) Store(value, com::Variant("10,20,5000,4000"));
    Store("Edit Dataset Splitter Percent", com::Variant(60));
    main.SetWindowState(ui::vbMaximized);
    editor.SetWindowState(ui::vbMaximized);
    Start::Program().g_oVXO->SetModified(lockHeld);

    ChooseOnProject("mnuProjectRestoreDefaultDialogSizes");

    for (const char* value : placements) EXPECT_EQ(Stored(value), kAbsent) << value;
    EXPECT_EQ(Stored("Verify On Save"), "0");
    EXPECT_EQ(main.WindowState(), ui::vbNormal);
    EXPECT_EQ(main.Width(), 11550);
    EXPECT_EQ(main.Height(), 8505);
    EXPECT_EQ(editor.WindowState(), ui::vbNormal);
    EXPECT_EQ(editor.Left(), main.Left());
    EXPECT_EQ(editor.Top(), main.Top());
    EXPECT_EQ(editor.Width(), main.Width());
    EXPECT_EQ(editor.Height(), main.Height());
    EXPECT_EQ(editor.SplitterPercent(), 35);
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), lockHeld);
    editor.Unload();
    Start::Program().g_frmMain = nullptr;
  }
}

TEST_F(EditorTest, a_new_load_after_the_project_closed_shows_the_new_project_only) {
  DiagramType("Feeders");
  frmVXTree& editor = Loaded();
  ASSERT_NE(Tree().GetDiagramTypeNode("Feeders"), nullptr);
  Start::Program().g_bEditLockHeld = false;
  ASSERT_EQ(Start::Program().g_oProject->Close(), S_OK);
  EXPECT_FALSE(editor.IsLoaded());

  ASSERT_EQ(edit_->NewProject(), S_OK);
  DiagramType("Laterals");
  editor.Load();
  EXPECT_EQ(Tree().GetDiagramTypeNode("Feeders"), nullptr);
  EXPECT_NE(Tree().GetDiagramTypeNode("Laterals"), nullptr);
  EXPECT_EQ(editor.vxTreeView.Roots().size(), 1u);
  EXPECT_EQ(editor.vxTreeView.Nodes().Count(), 11);
}

}  // namespace
}  // namespace designer::testing
