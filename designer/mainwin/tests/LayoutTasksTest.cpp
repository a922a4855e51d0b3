/*
 * Checks how the layout algorithms get into a combo and which of them is selected. The first tests
 * fill combos of their own through FillLayoutAlgorithmCombo; the later ones go through the main
 * window's refresh and its choice of the initial task. Algorithms are listed only once a project
 * is open, so tests that expect entries open one first. Failing paths are reached by injecting an
 * error into a named COM call, and the recorded message boxes show whether the user was told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectWindowTest.h"
#include "com/FailureInjection.h"
#include "foundation/VexloUtilsExt.h"
#include "ui/ComboBox.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/testing/ItemTexts.h"

namespace designer {
namespace {

// The fixture's main window only records RefreshCmbAlgo: the tests call the window's own.
class LayoutTasksTest : public testing::ProjectWindowTest {
 protected:
  // A failed ASSERT in a helper leaves only the helper: the test goes on and its later checks fail
  // as well.
  void OpenProject() {
    ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  }
  void SelectEntry(const std::string& name) {
    main_->cboLayoutTask.SetListIndex(
        VexloUtilsExt::FindEntryIgnoringCase(main_->cboLayoutTask, name));
  }
};

TEST_F(LayoutTasksTest, the_combo_lists_the_algorithms_and_selects_the_default) {
  // The project lists "Hierarchical" (the default class), "Geographic" and "Tree".
  OpenProject();
  // Sorted, the default takes its alphabetical place, index 1 of Geographic, Hierarchical, Tree.
  // Unsorted, it is put first: at 0, or at 1 when the empty entry stands before it.
  const struct {
    bool sorted;
    bool addEmpty;
    std::vector<std::string> entries;
    int32_t selected;
  } cases[] = {
      {true, false, {"Geographic", "Hierarchical", "Tree"}, 1},
      {false, true, {"", "Hierarchical", "Geographic", "Tree"}, 1},
      {false, false, {"Hierarchical", "Geographic", "Tree"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size());
    ui::ComboBox combo(*main_, "cboAlgorithms", ui::vbComboDropDownList);
    combo.SetSorted(c.sorted);
    // An entry from before the fill must be gone afterwards: none of the expected lists holds it.
    combo.AddItem("stale");
    VexloUtilsExt::FillLayoutAlgorithmCombo(combo, c.addEmpty);
    EXPECT_EQ(ui::testing::ItemTexts(combo), c.entries);
    EXPECT_EQ(combo.ListIndex(), c.selected);
  }
}

TEST_F(LayoutTasksTest, without_algorithms_or_with_failing_steps_the_fill_goes_on_silently) {
  ui::ComboBox combo(*main_, "cboAlgorithms", ui::vbComboDropDownList);
  combo.SetSorted(true);
  // The listing itself fails here, which leaves the combo empty and -1, no selection. The failure
  // is injected again for the second fill, where the empty entry is still added and selected.
  com::testing::FailCall("IVxProjectLayout.LayoutAlgorithms", E_FAIL, 1, 1);
  VexloUtilsExt::FillLayoutAlgorithmCombo(combo, false);
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  com::testing::FailCall("IVxProjectLayout.LayoutAlgorithms", E_FAIL, 1, 1);
  VexloUtilsExt::FillLayoutAlgorithmCombo(combo, true);
  EXPECT_EQ(ui::testing::ItemTexts(combo), std::vector<std::string>{""});
  EXPECT_EQ(combo.ListIndex(), 0);

  // The default's name cannot be read: it is left out and entry 0 is selected.
  OpenProject();
  com::testing::FailCall("IVxLayoutAlgorithm.Name", E_FAIL, 1, 1);
  VexloUtilsExt::FillLayoutAlgorithmCombo(combo, false);
  EXPECT_EQ(ui::testing::ItemTexts(combo), (std::vector<std::string>{"Geographic", "Tree"}));
  EXPECT_EQ(combo.ListIndex(), 0);
  // Covers all three fills above: none of the failures may reach the user as a message box.
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(LayoutTasksTest, refresh_fills_and_hosts_the_list_with_an_open_project_else_clears_it) {
  main_->frmMain::RefreshCmbAlgo();
  EXPECT_EQ(main_->cboLayoutTask.ListCount(), 0);
  EXPECT_FALSE(main_->cboLayoutTask.Enabled());
  EXPECT_FALSE(main_->lblLayoutTask.Enabled());

  OpenDiagram();  // a view to apply a task to keeps the list enabled
  // Counted after the diagram is opened, so that the growth checked at the end comes from the
  // refresh alone.
  const int32_t layouts = main_->cReBar.LayoutCount();
  main_->frmMain::RefreshCmbAlgo();
  EXPECT_EQ(ui::testing::ItemTexts(main_->cboLayoutTask),
            (std::vector<std::string>{"Geographic", "Hierarchical", "Tree"}));
  EXPECT_EQ(main_->cboLayoutTask.Text(), "Hierarchical");
  EXPECT_TRUE(main_->cboLayoutTask.Enabled());
  EXPECT_TRUE(main_->lblLayoutTask.Enabled());
  EXPECT_EQ(main_->tbrEditor.Buttons().Item("LayoutTask").HostedControl(), &main_->picLayoutTask);
  const int32_t band = main_->cReBar.BandIndexForKey(frmMain::kEditorBand);
  // Hosting the combo takes room on the editor toolbar, so its band must have the toolbar's
  // current ideal width.
  EXPECT_EQ(main_->cReBar.Bands().Item(band).IdealWidth(), main_->tbrEditor.IdealWidth());
  EXPECT_GT(main_->cReBar.LayoutCount(), layouts);
}

TEST_F(LayoutTasksTest, the_initial_task_is_the_default_whatever_the_user_chose) {
  main_->SetInitialLayoutTask();  // empty combo: nothing
  EXPECT_EQ(main_->cboLayoutTask.ListIndex(), -1);
  OpenProject();
  main_->frmMain::RefreshCmbAlgo();
  SelectEntry("Tree");
  // Recorded calls are dropped after the user's choice, so the count below is of
  // SetInitialLayoutTask alone.
  Forget();
  main_->SetInitialLayoutTask();
  EXPECT_EQ(main_->cboLayoutTask.Text(), "Hierarchical");
  EXPECT_EQ(Refreshes(), 0);  // the combo's click refreshes the layout buttons only

  SelectEntry("Tree");
  // With the default out of reach the user's choice stays selected. The injected error's text
  // comes back in the message box, after the control's name and a blank line.
  com::testing::FailCall("IVxProjectLayout.GetLayoutAlgorithm", E_FAIL, 1, 1, "No algorithms.");
  main_->SetInitialLayoutTask();
  EXPECT_EQ(main_->cboLayoutTask.Text(), "Tree");
  // Asserted, since the first box is read next.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
  EXPECT_EQ(box.prompt, "Error initializing control 'cboLayoutTask'\r\n\r\nNo algorithms.");
  EXPECT_EQ(box.title, "frmMain.SetInitialLayoutTask");
  EXPECT_EQ(box.icon, ui::vbExclamation);
}

}  // namespace
}  // namespace designer
