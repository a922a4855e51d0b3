#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextMenuTest.h"
#include "VerifyProject.h"
#include "com/Variant.h"
#include "foundation/RegObject.h"
#include "grid/PlexisUtilBuilders.h"
#include "mainwin/frmMain.h"
#include "schematic/Components.h"
#include "tree/frmVerify.h"
#include "ui/Application.h"

namespace designer::testing {
namespace frmVXTreeProjectCommandsTestFile {

constexpr const char* kAbsent = "absent";

class frmVXTreeProjectCommandsTest : public ContextMenuTest, protected VerifyProject {
 protected:
  void SetUp() override {
    ContextMenuTest::SetUp();
    project_ = edit_;
    schematic::RegisterComponents();
    PlexisUtil::ResetBuilderLists();
  }
  void TearDown() override {
    Start::Program().g_frmMain = nullptr;
    PlexisUtil::ResetBuilderLists();
    ContextMenuTest::TearDown();
  }
  // The setting's text as stored under the designer's key; kAbsent when none is.
  static std::string Stored(const char* valueName) {
    RegObject& settings = *Start::Program().g_oRegistry;
    settings.SetClassKey(win::HKEY_CURRENT_USER);
    settings.SetSubKey(Start::kSettingsKey);
    settings.SetValueName(valueName);
    settings.SetDefault(com::Variant(kAbsent));
    return com::ToText(settings.Value());
  }
  void ChooseOnProject(const char* item) { Choose(*Editor().vxTreeView.Roots().front(), item); }
};

TEST_F(frmVXTreeProjectCommandsTest, verify_on_save_toggled_twice_is_back_where_it_was) {
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(false);
  ASSERT_TRUE(editor.mnuProjectVerify.Checked());
  ChooseOnProject("mnuProjectVerify");
  EXPECT_FALSE(editor.mnuProjectVerify.Checked());
  EXPECT_FALSE(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  EXPECT_EQ(Stored("Verify On Save"), "0");
  ChooseOnProject("mnuProjectVerify");
  EXPECT_TRUE(editor.mnuProjectVerify.Checked());
  EXPECT_TRUE(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  EXPECT_EQ(Stored("Verify On Save"), "1");
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmVXTreeProjectCommandsTest, verify_now_reports_over_the_editor_with_only_ok) {
  SoundProject();
  Type("Spare", kVxNode, {"InitialXPosition", "InitialYPosition"});
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(false);
  int reports = 0;
  ui::Script().QueueAction("frmVerify", [&](ui::Form& form) {
    auto& checklist = dynamic_cast<frmVerify&>(form);
    ++reports;
    EXPECT_TRUE(checklist.IsModal());
    EXPECT_EQ(checklist.Owner(), &editor);
    EXPECT_EQ(checklist.Style(), frmVerify::kStyleReport);
    EXPECT_EQ(checklist.SelectedTab(), 1);
    EXPECT_EQ(checklist.Tabs.Tab(), 1);
    EXPECT_TRUE(checklist.btnOK.Visible());
    EXPECT_FALSE(checklist.btnYes.Visible());
    EXPECT_FALSE(checklist.btnNo.Visible());
    ASSERT_TRUE(checklist.btnOK.UserClick());
  });
  ChooseOnProject("mnuProjectVerifyNow");
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(Stored("Verify On Save"), kAbsent);
  // The next use makes a fresh window.
  EXPECT_EQ(ui::App().DefaultInstance<frmVerify>().Style(), 0);
}

TEST_F(frmVXTreeProjectCommandsTest, restoring_the_defaults_keeps_only_verify_on_save) {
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

}  // namespace frmVXTreeProjectCommandsTestFile
}  // namespace designer::testing
