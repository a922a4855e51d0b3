// The verification on the dataset manager's save road.
#include <gtest/gtest.h>

#include <string>

#include "VerifyProject.h"
#include "foundation/ListEntry.h"
#include "tree/frmVXTree.h"
#include "tree/frmVerify.h"
#include "tree/testing/DatasetTest.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace {

class frmVerifySaveTest : public DatasetTest, protected VerifyProject {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    // Stored before the program starts and opens the dataset, so that entry 0 is there for Saved()
    // to rename.
    AddStoredDataSource("Pipes");
    StartProgram();
    ASSERT_TRUE(manager_->OpenDataset(Path()));
    project_ = Start::Program().g_oProject.As<IVxProjectEdit>();
    ASSERT_TRUE(project_);
    manager_->SetVerifyOnSave(true);
  }
  // Saves after renaming the data source: whether the rename reached the dataset.
  bool Saved() {
    manager_->DataSourceEntries()[0]->SetName("Water");
    const bool reported = manager_->SaveSchematicDataset();
    const bool stored = StoredDataSourceNames()[0] == "Water";
    // What the save reports must agree with what the store then holds, for a refused or failed
    // save as well.
    EXPECT_EQ(reported, stored);
    return stored;
  }
};

TEST_F(frmVerifySaveTest, a_project_that_passes_is_saved_without_showing_the_checklist) {
  SoundProject();
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_EQ(ui::App().FindForm("frmVerify"), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVerifySaveTest, a_project_that_does_not_pass_is_saved_only_after_yes) {
  // Nothing was built with SoundProject() here, so the checks do not pass and the checklist asks.
  // The emptied script afterwards proves that the form was shown and answered.
  ui::Script().QueueAction("frmVerify", ui::act::Click("btnNo"));
  EXPECT_FALSE(Saved());
  EXPECT_TRUE(ui::Script().Empty());
  ui::Script().QueueAction("frmVerify", [](ui::Form& form) {
    EXPECT_EQ(form.Owner(), &ui::App().DefaultInstance<frmVXTree>());
    ui::act::Click("btnYes")(form);
  });
  // The refused save left the name changed in the manager but not in the dataset. Saved() sets the
  // same name again, and this time yes lets it through.
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_TRUE(manager_->VerifyOnSave());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVerifySaveTest, a_failed_verification_saves_nothing) {
  SoundProject();
  // The error comes while the checks run, before there is a result to show: the save ends with one
  // message box, no checklist, and the old name still stored.
  com::testing::FailCall("IVxElementType.Kind", E_FAIL, 1, 1, "Kind unreadable");
  EXPECT_FALSE(Saved());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Verify Save");
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

}  // namespace
}  // namespace designer::testing
