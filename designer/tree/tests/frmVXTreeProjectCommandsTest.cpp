/*
 * Exercises the two verify commands of the project node's menu: a toggle that is stored as a
 * setting, and an immediate run that shows a modal report. The fixture joins a menu fixture to a
 * project builder, so SetUp makes both work on one project before a test adds types to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VerifyProject.h"
#include "com/Variant.h"
#include "foundation/RegObject.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Components.h"
#include "tree/frmVerify.h"
#include "tree/testing/ContextMenuTest.h"
#include "ui/Application.h"

namespace designer::testing {
namespace frmVXTreeProjectCommandsTestFile {

class frmVXTreeProjectCommandsTest : public ContextMenuTest, protected VerifyProject {
 protected:
  void SetUp() override {
    ContextMenuTest::SetUp();
    project_ = edit_;
    schematic::RegisterComponents();
    // Reset here and again in TearDown, so that builders listed by one test don't reach the next.
    PlexisUtil::ResetBuilderLists();
  }
  void TearDown() override {
    Start::Program().g_frmMain = nullptr;
    PlexisUtil::ResetBuilderLists();
    ContextMenuTest::TearDown();
  }
};

TEST_F(frmVXTreeProjectCommandsTest, verify_on_save_toggled_twice_is_back_where_it_was) {
  frmVXTree& editor = Shown();
  // Cleared first so that the last check can show that toggling the option leaves the project
  // unmodified.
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
  // No diagram type holds Spare, so the run has a finding on tab 1 and the report opens there.
  Type("Spare", kVxNode, {"InitialXPosition", "InitialYPosition"});
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(false);
  int reports = 0;
  // Queued before the command because the modal form has to be answered while ChooseOnProject is
  // still running.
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
  // An immediate run must not write the toggle's setting.
  EXPECT_EQ(Stored("Verify On Save"), kAbsent);
  // The next use makes a fresh window.
  EXPECT_EQ(ui::App().DefaultInstance<frmVerify>().Style(), 0);
}

}  // namespace frmVXTreeProjectCommandsTestFile
}  // namespace designer::testing
