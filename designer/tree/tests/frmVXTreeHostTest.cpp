/*
 * Checks the project editor as the host of its tree, panels, grid and list: refreshing after
 * changes made behind it, passing clicks on to the current panel, launching the assistant, saving,
 * closing and unloading. Tests change the project through its interfaces, make a node current with
 * an Edit method, then press a control or call Refresh. The outcome is read from the current node
 * and panel, the project's modified flag and the save button. A scripted dataset manager decides
 * whether a save succeeds and what happens in the middle of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtilBuilders.h"
#include "panels/InfoBehavior.h"
#include "panels/InfoDiagramType.h"
#include "panels/InfoElementType.h"
#include "panels/InfoProject.h"
#include "panels/testing/InfoProjectPeer.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "testing/FakeMainWindow.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/ListItem.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace designer::testing {
namespace {

// A dataset manager whose save answers as scripted and runs `during` inside.
class SavingManager : public EditorDatasetManager {
 public:
  SavingManager() : EditorDatasetManager("Feeders") {}
  bool SaveSchematicDataset() override {
    ++saves;
    // Noted inside the call because the pointer is back to 0 once the save has returned.
    pointerDuringSave = ui::App().MousePointer();
    // Runs after the count, so a save started from within would be counted as well, and before the
    // answer is read.
    if (during) during();
    return answer;
  }
  bool answer = true;
  int saves = 0;
  int16_t pointerDuringSave = 0;
  // Empty unless a test sets it. The tests capture their locals by reference, so it may run only
  // while the test body does.
  std::function<void()> during;
};

class frmVXTreeHostTest : public ProjectEditorTest {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    manager_ = std::make_shared<SavingManager>();
    Start::Program().g_oSchematicObjectMgr = manager_;
  }
  // Data made before this call is there when the tree is first built. Tests of refreshing make
  // their change after it, so that the editor has something to catch up with.
  frmVXTree& Shown() {
    Editor().Show();
    return Editor();
  }
  std::shared_ptr<SavingManager> manager_;
};

TEST_F(frmVXTreeHostTest, refresh_with_a_behaviour_key_selects_that_behaviour_without_a_click) {
  com::ComPtr<IVxBehavior> behavior;
  ASSERT_EQ(edit_->CreateBehavior("Press", 3, "", behavior.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Shown();
  editor.EditBehavior("Press", 3);
  // Renamed behind the editor, which still shows the node of Press.
  ASSERT_EQ(behavior->SetEventName("Valve"), S_OK);
  // A new Init would give the project panel its project again.
  InfoProjectPeer projectPanel(*editor.PanelObjects().project);
  projectPanel.Project() = nullptr;

  // The key joins name and meta type with two plus signs, so Valve and 3 give Valve++3; the label
  // shows the name alone.
  editor.Refresh("Valve++3");
  ui::Node* node = Tree().GetBehaviorNode("Valve", 3);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(editor.m_infLabel.Caption(), "Valve");
  EXPECT_EQ(editor.CurrentNode(), node);
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), node);
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().behavior);
  EXPECT_FALSE(projectPanel.Project());
}

TEST_F(frmVXTreeHostTest, refresh_without_a_caption_only_brings_the_tree_up_to_date) {
  frmVXTree& editor = Shown();
  ui::Node* selected = editor.vxTreeView.SelectedItem();
  DiagramType("Feeders");
  // Without a caption Refresh still brings the save button into line with this flag.
  Start::Program().g_oVXO->SetModified(true);
  editor.Refresh();
  EXPECT_NE(Tree().GetDiagramTypeNode("Feeders"), nullptr);
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), selected);
  EXPECT_TRUE(editor.m_infSave.Enabled());
}

TEST_F(frmVXTreeHostTest, refresh_finds_a_renamed_attribute_under_its_owner) {
  auto feeders = DiagramType("Feeders");
  auto total = Attribute(feeders.Get(), "Total", 3);
  frmVXTree& editor = Shown();
  editor.EditAttribute(feeders.Get(), "Total");
  ASSERT_EQ(total->SetName("Sum"), S_OK);
  // Only the new name is passed, so the owner has to come from what the editor was showing before.
  editor.Refresh("Sum");
  EXPECT_EQ(editor.CurrentNode(),
            Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "Sum"));
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), editor.CurrentNode());
}

TEST_F(frmVXTreeHostTest, refresh_after_the_owner_went_selects_nothing_and_leaves_save_alone) {
  auto feeders = DiagramType("Feeders");
  Attribute(feeders.Get(), "Total", 3);
  frmVXTree& editor = Shown();
  editor.EditAttribute(feeders.Get(), "Total");
  // Kept for its address only. The refresh may remove the node, so it must not be dereferenced
  // afterwards.
  ui::Node* selected = editor.vxTreeView.SelectedItem();
  ASSERT_EQ(feeders->Delete(VARIANT_FALSE), S_OK);
  Start::Program().g_oVXO->SetModified(true);
  editor.Refresh("Total");
  // The project is marked modified, yet Save stays disabled: when the owner cannot be found,
  // Refresh leaves the button as it was.
  EXPECT_FALSE(editor.m_infSave.Enabled());
  EXPECT_NE(editor.vxTreeView.SelectedItem(), selected);
  EXPECT_EQ(editor.CurrentNode(), nullptr);
}

TEST_F(frmVXTreeHostTest, refresh_after_the_element_type_went_has_no_current_node) {
  auto pump = ElementType("Pump");
  frmVXTree& editor = Shown();
  editor.EditElementType("Pump");
  ASSERT_EQ(pump->Delete(VARIANT_FALSE), S_OK);
  Start::Program().g_oVXO->SetModified(true);
  // Here the edited type itself is gone and not its owner; the current node must become null
  // instead of pointing at a removed one.
  editor.Refresh("Pump");
  EXPECT_EQ(editor.CurrentNode(), nullptr);
  EXPECT_FALSE(editor.m_infSave.Enabled());
}

TEST_F(frmVXTreeHostTest, a_changed_grid_marks_the_project_and_refreshes_the_main_window) {
  FakeMainWindow main;
  Start::Program().g_frmMain = &main;
  frmVXTree& editor = Shown();
  // Stands for an edit in the grid; the editor, as its host, has to pass the change on to the
  // project, the button and the main window.
  editor.CtrlManager()->Changed();
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_TRUE(editor.m_infSave.Enabled());
  EXPECT_EQ(main.mainButtonRefreshes, 1);
  // The fake window is a local of this test, so the global has to let go of it before it is
  // destroyed.
  Start::Program().g_frmMain = nullptr;
}

TEST_F(frmVXTreeHostTest, list_buttons_without_a_list_panel_do_nothing) {
  frmVXTree& editor = Shown();
  for (ui::CommandButton* button : {editor.BtnDelete(), editor.BtnUp(), editor.BtnDown()}) {
    // Made visible so that the click can get through, which the assertion confirms; the clicks
    // then find no list panel to act on.
    button->SetVisible(true);
    ASSERT_TRUE(button->UserClick());
  }
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_FALSE(editor.m_infSave.Enabled());
}

// Two rules are enough to see a move: the position of the first one tells whether the click
// reached the panel, and the count tells whether a rule came or went.
TEST_F(frmVXTreeHostTest, list_buttons_reach_the_panel_and_the_moving_ones_mark_the_project) {
  auto feeder = DiagramType("Feeder");
  const auto first = PlexisUtil::AddRule(feeder.Get(), 1);
  PlexisUtil::AddRule(feeder.Get(), 1);
  frmVXTree& editor = Shown();
  editor.EditDiagramType("Feeder");
  editor.m_infTabStrip.SelectKey("Rules");
  // Where the first rule stands now, and how many rules there are.
  auto rules = [&] {
    const auto list = PlexisUtil::GetRules(feeder.Get());
    LONG count = 0;
    list->Count(&count);
    LONG at = 0;
    // The collection counts from 1, which leaves 0 to mean that the first rule is no longer in it.
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item;
      list->Item(com::Variant(int32_t{i}), &item);
      if (EntryFrom<BuilderRuleProxy>(item) == first) at = i;
    }
    return std::make_pair(at, count);
  };
  // The presses build on one another, so their order matters. Down takes the first rule from 1 to
  // 2, and Up on row 2 brings it back to 1. Edit and Flag leave both numbers alone. Add makes
  // three rules, and Delete on row 1 removes the first, which gives 0 and 2.
  struct Press {
    ui::CommandButton* button;
    const char* name;
    int32_t selected;
    std::pair<LONG, LONG> after;
    bool modified;
  };
  // Add marks the project itself; the editor marks it after Delete, Up and Down.
  for (const Press& press : {Press{editor.BtnDown(), "Down", 1, {2, 2}, true},
                             Press{editor.BtnUp(), "Up", 2, {1, 2}, true},
                             Press{editor.BtnEdit(), "Edit", 1, {1, 2}, false},
                             Press{editor.BtnAddFlag(), "Flag", 1, {1, 2}, false},
                             Press{editor.BtnAdd(), "Add", 2, {1, 3}, true},
                             Press{editor.BtnDelete(), "Delete", 1, {0, 2}, true}}) {
    SCOPED_TRACE(press.name);
    // Lowers the flag between presses; Edit expects it down right after Up has raised it.
    editor.EnableSave(false);
    // Row and RowSel are the two ends of the grid's selection, so equal values select a single
    // row.
    editor.m_infHFGrid.SetRow(press.selected);
    editor.m_infHFGrid.SetRowSel(press.selected);
    press.button->SetVisible(true);
    press.button->SetEnabled(true);
    ASSERT_TRUE(press.button->UserClick());
    EXPECT_EQ(rules(), press.after);
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), press.modified);
  }

  // A click on an associated element type reaches the panel, which shows the preview.
  auto pumps = ElementType("Pumps", kVxNode, true);
  // Associated before the tab is selected, so that the list already has its one item when the tab
  // fills it.
  ASSERT_EQ(feeder->Associate(pumps.Get()), S_OK);
  editor.m_infTabStrip.SelectKey("Associated Element Types");
  ASSERT_EQ(editor.m_infListView.Items().Count(), 1);
  ASSERT_TRUE(editor.m_infListView.UserClickItem(editor.m_infListView.Items().Item(1)));
  EXPECT_TRUE(editor.m_infFramePreview.Visible());
}

TEST_F(frmVXTreeHostTest, the_wizard_timer_opens_the_assistant_once_for_a_new_diagram_type) {
  // Has to be set before the editor is shown, because the timer is found running as soon as it is.
  Start::Program().g_bLaunchWizard = true;
  frmVXTree& editor = Shown();
  EXPECT_TRUE(editor.tmrLaunchWizard.Enabled());
  int openings = 0;
  ui::Script().QueueAction("frmDiagramTypeWizard", [&](ui::Form& form) {
    auto& wizard = dynamic_cast<frmDiagramTypeWizard&>(form);
    ++openings;
    EXPECT_EQ(wizard.Container(), static_cast<IContainer*>(&editor));
    ASSERT_TRUE(wizard.DiagramType());
    com::Bstr name;
    EXPECT_EQ(wizard.DiagramType()->Name(&name), S_OK);
    EXPECT_EQ(name.str(), "NewDiagramType");
    EXPECT_TRUE(wizard.IsModal());
    EXPECT_EQ(wizard.Owner(), &editor);
    // Flag and timer are both off while the assistant is still open, so a tick that arrives during
    // the modal showing cannot open a second one.
    EXPECT_FALSE(Start::Program().g_bLaunchWizard);
    EXPECT_FALSE(editor.tmrLaunchWizard.Enabled());
    // Ends the modal showing without OK, which is the case in which the new type must go again.
    wizard.Hide();
  });
  // The clock has not moved yet, so the timer is not due and handling the waiting events opens
  // nothing.
  ui::Pump().DoEvents();
  EXPECT_EQ(openings, 0);
  toolkit_.AdvanceClock(1);
  ui::Pump().DoEvents();
  EXPECT_EQ(openings, 1);
  // Closed without OK: the editor lets the assistant go, which takes the new type back.
  com::ComPtr<IVxDiagramType> left;
  // Looking up a missing type succeeds and yields null, so the result code alone would not show
  // that the type is gone.
  EXPECT_TRUE(SUCCEEDED(Start::Program().g_oProject->GetDiagramType(
      "NewDiagramType", left.ReleaseAndGetAddressOf())));
  EXPECT_FALSE(left);
  // Much more time than the first tick needed, to show that the timer does not start over.
  toolkit_.AdvanceClock(10);
  ui::Pump().DoEvents();
  EXPECT_EQ(openings, 1);
  EXPECT_TRUE(ui::Script().Empty());
}

TEST_F(frmVXTreeHostTest, a_list_item_naming_a_node_position_shows_that_node) {
  ElementType("Pump");
  frmVXTree& editor = Shown();
  ui::Node* pump = Tree().GetElementTypeNode("Pump");
  editor.m_infListView.SetVisible(true);
  ui::ListItem& item = editor.m_infListView.Items().Add(0, {}, "Pump");
  // The tag carries the node's position in the tree as text; the list goes by that and not by the
  // item's caption.
  item.SetTag(std::to_string(pump->Index()));
  ui::ListItem& stray = editor.m_infListView.Items().Add(0, {}, "Nowhere");
  stray.SetTag("999");

  editor.m_infListView.SetSelectedItem(&stray);
  // Position 999 is not in this small tree, and the root is the current node afterwards.
  editor.m_infListView.OnDblClick();
  EXPECT_EQ(editor.CurrentNode(), editor.vxTreeView.Roots().front());

  editor.m_infListView.SetSelectedItem(&item);
  // 13 is the Enter key, which the list treats like a double click.
  int32_t enter = 13;
  editor.m_infListView.OnKeyPress(enter);
  EXPECT_EQ(editor.CurrentNode(), pump);
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().elementType);
}

TEST_F(frmVXTreeHostTest, a_right_click_in_the_list_pops_the_association_menu_of_the_node) {
  auto pump = ElementType("Pump");
  Attribute(pump.Get(), "Label", 0);
  frmVXTree& editor = Shown();
  editor.EditElementType("Pump");
  // The menu comes up and is closed without a choice, which is enough to record it and look at its
  // items.
  ui::Script().QueuePopupChoice(std::nullopt);
  editor.m_infListView.OnMouseUp(2, 0, 0, 0);
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  EXPECT_EQ(ui::Records().popups[0].menu, "mnuElementTypeAssociation");
  EXPECT_FALSE(editor.mnuElementTypeAssociationDissociate.Enabled());

  editor.EditAttribute(pump.Get(), "Label");
  // No answer is queued this time: on an attribute's node the list has no menu to show, and the
  // count stays at one.
  editor.m_infListView.OnMouseUp(2, 0, 0, 0);
  EXPECT_EQ(ui::Records().popups.size(), 1u);
}

TEST_F(frmVXTreeHostTest, saving_stores_the_dataset_then_a_flag_model_panel) {
  ASSERT_EQ(edit_->CreateFlagModel("Valve", nullptr), S_OK);
  ElementType("Pump", kVxNode, true);
  // A save of the element type's panel redraws the open diagrams for its preview.
  ASSERT_EQ(edit_->CreateDiagram("North", DiagramType("Feeders").Get()), S_OK);
  com::ComPtr<IVxDiagram> diagram;
  ASSERT_EQ(edit_->OpenDiagram("North", diagram.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(true);
  editor.EditFlagModel("Valve");
  // The flag model panel's save previews the model again; the grid's own commit as the focus
  // leaves it may save the panel first.
  IVxSymbolPreview& preview = *editor.CtrlManager()->VxPreview().Get();
  // Switches the preview to another model in the middle of the save. When it shows Valve again at
  // the end, the panel must have been saved after the dataset, whatever the grid's own commit did
  // earlier.
  manager_->during = [&] { ASSERT_EQ(preview.ShowFlagModel("Other"), S_OK); };
  ASSERT_TRUE(editor.m_infSave.UserClick());
  EXPECT_EQ(manager_->saves, 1);
  EXPECT_EQ(manager_->pointerDuringSave, 11);
  EXPECT_EQ(ui::App().MousePointer(), 0);
  com::Bstr shown;
  ASSERT_EQ(preview.Shown(&shown), S_OK);
  EXPECT_EQ(shown.str(), "FlagModel Valve");
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_FALSE(editor.m_infSave.Enabled());
  EXPECT_FALSE(editor.SavingInProgress());

  editor.EditElementType("Pump");
  Start::Program().g_oVXO->SetModified(true);
  // The opposite case: an element type's panel is not saved along with the dataset. Its save would
  // redraw the open diagram, so an unchanged count shows that it did not run.
  LONG redrawsBefore = 0;
  ASSERT_EQ(diagram->RedrawCount(&redrawsBefore), S_OK);
  // The menu item takes the same path as the button, so the manager counts a second save.
  editor.mnuProjectSave.OnClick();
  EXPECT_EQ(manager_->saves, 2);
  LONG redraws = 0;
  ASSERT_EQ(diagram->RedrawCount(&redraws), S_OK);
  EXPECT_EQ(redraws, redrawsBefore);
}

TEST_F(frmVXTreeHostTest, a_failed_save_leaves_the_project_modified) {
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(true);
  editor.EnableSave();
  manager_->answer = false;
  ASSERT_TRUE(editor.m_infSave.UserClick());
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  // Both stay on so that the save can be tried again, while the pointer is restored on the failing
  // path too.
  EXPECT_TRUE(editor.m_infSave.Enabled());
  EXPECT_EQ(ui::App().MousePointer(), 0);
}

TEST_F(frmVXTreeHostTest, during_a_save_close_unload_and_a_second_save_are_refused) {
  frmVXTree& editor = Shown();
  Start::Program().g_oVXO->SetModified(true);
  editor.EnableSave();
  // Runs inside the save, as events handled in the middle of it would. The handlers are called
  // directly, so the refusal has to come from them and not from a disabled button.
  manager_->during = [&] {
    EXPECT_TRUE(editor.SavingInProgress());
    editor.m_infClose.OnClick();
    EXPECT_TRUE(editor.Visible());
    EXPECT_FALSE(editor.UserClose());
    editor.m_infSave.OnClick();
  };
  ASSERT_TRUE(editor.m_infSave.UserClick());
  // A second save let through would enter the action above again and push the count past one.
  EXPECT_EQ(manager_->saves, 1);
  EXPECT_TRUE(editor.IsLoaded());
}

TEST_F(frmVXTreeHostTest, close_hides_and_the_next_showing_keeps_the_current_node) {
  ElementType("Pump");
  frmVXTree& editor = Shown();
  editor.EditElementType("Pump");
  ui::Node* pump = editor.CurrentNode();
  // Added while the editor is open and looked for after the close, so closing has to bring the
  // tree up to date.
  DiagramType("Feeders");
  ASSERT_TRUE(editor.m_infClose.UserClick());
  EXPECT_FALSE(editor.Visible());
  // Closing only hides. The tree survives it, which is why the node pointer taken earlier can
  // still be compared and used after the next showing.
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_NE(Tree().GetDiagramTypeNode("Feeders"), nullptr);
  editor.Show();
  EXPECT_EQ(editor.CurrentNode(), pump);
  EXPECT_TRUE(pump->Expanded());
}

TEST_F(frmVXTreeHostTest, unload_writes_the_placement_and_releases) {
  frmVXTree& editor = Shown();
  // Placed first and maximized afterwards, so there are figures that could be written if the
  // maximized state did not hold them back.
  editor.Move(10, 20, 5000, 4000);
  editor.SetWindowState(ui::vbMaximized);
  ASSERT_TRUE(editor.Unload());
  EXPECT_EQ(editor.MdlTree(), nullptr);
  EXPECT_EQ(editor.CtrlManager(), nullptr);
  EXPECT_EQ(editor.CurrentInfo(), nullptr);
  Start::Program().g_oRegistry->SetValueName(frmVXTree::kStateValue);
  // 2 is the value of vbMaximized.
  EXPECT_EQ(com::ToInt32(Start::Program().g_oRegistry->Value()), 2);
  Start::Program().g_oRegistry->SetValueName(frmVXTree::kSplitterValue);
  EXPECT_EQ(com::ToInt32(Start::Program().g_oRegistry->Value()), 35);
  Start::Program().g_oRegistry->SetValueName(frmVXTree::kPositionValue);
  // The default comes back only when nothing is stored, so "none" shows that a maximized editor
  // writes its state but no position.
  Start::Program().g_oRegistry->SetDefault(com::Variant("none"));
  EXPECT_EQ(com::ToText(Start::Program().g_oRegistry->Value()), "none");

  editor.Show();
  // Set back to normal before the move, since the state stored by the first unload was maximized
  // and only a normal window has its position written.
  editor.SetWindowState(ui::vbNormal);
  editor.Move(10, 20, 5000, 4000);
  ASSERT_TRUE(editor.Unload());
  Start::Program().g_oRegistry->SetValueName(frmVXTree::kPositionValue);
  // The four figures stand in the order in which Move takes them: left, top, width, height.
  EXPECT_EQ(com::ToText(Start::Program().g_oRegistry->Value()), "10,20,5000,4000");

  // Without a registry there is nowhere to write the placement; loading and unloading must still
  // go through and the tree must still be released.
  Start::Program().g_oRegistry.reset();
  editor.Show();
  ASSERT_TRUE(editor.Unload());
  EXPECT_EQ(editor.MdlTree(), nullptr);
}

}  // namespace
}  // namespace designer::testing
