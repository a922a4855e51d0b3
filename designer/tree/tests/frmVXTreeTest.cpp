/*
 * Tests the project editor window: what loading sets up, how stored settings place it, how
 * activation refreshes a panel, and how the Edit calls move the current node. Most tests fill the
 * project through edit_ first and open the window afterwards, so that the tree is built from
 * finished data. Loaded() gives a window that has only been loaded, while Editor() followed by
 * Show() also activates it, which is what makes the root node current. Settings, the edit lock and
 * the project flags are globals in Start::Program(), so tests that loop over cases set them again
 * in each pass.
 */
#include "tree/frmVXTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/ControlManager.h"
#include "panels/InfoAttribute.h"
#include "panels/InfoBehavior.h"
#include "panels/InfoDiagramType.h"
#include "panels/InfoProject.h"
#include "panels/testing/InfoAttributePeer.h"
#include "panels/testing/InfoDiagramTypePeer.h"
#include "panels/testing/InfoProjectPeer.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/DiagramInterfaces.h"
#include "testing/FakeMainWindow.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Constants.h"

namespace designer::testing {
namespace {

using frmVXTreeTest = ProjectEditorTest;

TEST_F(frmVXTreeTest, load_hands_the_pane_to_the_controller_and_shows_the_project) {
  auto feeders = DiagramType("Feeders");
  ASSERT_EQ(edit_->CreateDiagram("North", feeders.Get()), S_OK);
  com::ComPtr<IVxDiagram> diagram;
  ASSERT_EQ(edit_->OpenDiagram("North", diagram.ReleaseAndGetAddressOf()), S_OK);
  // Taken as a baseline because creating and opening the diagram may already have redrawn it. Only
  // the difference across the load counts, and it must be exactly one.
  LONG redrawsBefore = 0;
  ASSERT_EQ(diagram->RedrawCount(&redrawsBefore), S_OK);

  frmVXTree& editor = Loaded();

  const ControlManager& cm = *editor.CtrlManager();
  EXPECT_EQ(cm.TabStrip(), &editor.m_infTabStrip);
  EXPECT_EQ(cm.cmbList(), &editor.m_infCombo);
  EXPECT_EQ(cm.BtnBrw(), &editor.m_infBrowserBtn);
  EXPECT_EQ(cm.BtnEdt(), &editor.m_infEditorBtn);
  EXPECT_EQ(cm.BtnExt(), &editor.m_infExtensionBtn);
  EXPECT_EQ(cm.CmbEdit(), &editor.m_infEditableCombo);
  EXPECT_EQ(cm.Grid(), &editor.m_infHFGrid);
  EXPECT_EQ(cm.ListView(), &editor.m_infListView);
  EXPECT_EQ(cm.PicColor(), &editor.m_infColorBtn);
  EXPECT_EQ(cm.TxtAscii(), &editor.m_infTxtBox);
  EXPECT_EQ(cm.TxtUnicode(), &editor.m_infTxtBoxU);
  EXPECT_EQ(cm.Frame(), &editor.m_infFramePreview);
  EXPECT_EQ(cm.PicturePreview(), &editor.m_infPreview);
  EXPECT_EQ(cm.CurrentForm(), &editor);
  // Compared by COM identity, since two interface pointers to one object need not have the same
  // address.
  EXPECT_TRUE(com::IsSameObject(cm.VxProject().Get(), Start::Program().g_oProject.Get()));
  EXPECT_EQ(cm.VxVxo(), Start::Program().g_oVXO);
  LONG bound = 0;
  ASSERT_EQ(cm.VxPreview()->BoundWindow(&bound), S_OK);
  EXPECT_EQ(bound, editor.m_infPreview.hWnd());

  ASSERT_EQ(editor.vxTreeView.Roots().size(), 1u);
  const ui::Node& root = *editor.vxTreeView.Roots().front();
  EXPECT_EQ(root.Tag(), Tree().tagProject);
  EXPECT_EQ(root.Text(), "Schematic Project");
  EXPECT_EQ(root.Children(), 5);
  // One root with five children accounts for six nodes, which leaves five on deeper levels.
  EXPECT_EQ(editor.vxTreeView.Nodes().Count(), 11);
  EXPECT_EQ(Tree().GetDiagramTypeNode("Feeders")->Parent(), &editor.vxTreeView.Nodes().Item(3));

  EXPECT_EQ(editor.m_infHFGrid.ColAlignment(0), 1);
  EXPECT_EQ(editor.m_infHFGrid.ColAlignment(1), 1);
  EXPECT_EQ(editor.HelpContextID(), 1270);
  EXPECT_FALSE(editor.m_infTabStrip.Visible());
  // Loading alone selects nothing. The root becomes current only when the window is activated, as
  // the activation tests show.
  EXPECT_EQ(editor.CurrentNode(), nullptr);
  EXPECT_EQ(editor.CurrentInfo(), nullptr);
  LONG redraws = 0;
  ASSERT_EQ(diagram->RedrawCount(&redraws), S_OK);
  EXPECT_EQ(redraws, redrawsBefore + 1);
  EXPECT_EQ(editor.m_infSave.Caption(), "Save");
  EXPECT_EQ(editor.mnuProjectVerify.Caption(), "&Verify On Save");
}

// Both flags are read during the load, so they have to be set before Loaded(). The unload at the
// end of each pass makes the next pass load afresh instead of finding a window that is already set
// up.
TEST_F(frmVXTreeTest, load_puts_the_verify_mark_and_arms_the_wizard_by_the_flags) {
  for (bool flags : {false, true}) {
    SCOPED_TRACE(flags);
    Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(flags);
    Start::Program().g_bLaunchWizard = flags;
    frmVXTree& editor = Loaded();
    EXPECT_EQ(editor.mnuProjectVerify.Checked(), flags);
    EXPECT_EQ(editor.tmrLaunchWizard.Enabled(), flags);
    EXPECT_EQ(editor.tmrLaunchWizard.Interval(), 1);
    ASSERT_TRUE(editor.Unload());
  }
}

// The caption depends on the edit lock at the time of activation. Unloading between the passes
// makes the second Show() start over with the changed lock.
TEST_F(frmVXTreeTest, activation_captions_the_dataset_and_marks_read_only) {
  for (bool lockHeld : {true, false}) {
    Start::Program().g_bEditLockHeld = lockHeld;
    Editor().Show();
    EXPECT_EQ(Editor().Caption(), lockHeld ? "Feeders" : "Feeders (read-only)");
    ASSERT_TRUE(Editor().Unload());
  }
}

// Uses the panels' own pointers as probes: the test sets one to null, activates the window again
// and looks whether it was filled. A filled pointer means the panel was initialised again, a null
// one means it was left alone.
TEST_F(frmVXTreeTest, activation_builds_the_project_panel_again_only_on_the_project_node) {
  DiagramType("Feeders");
  frmVXTree& editor = Editor();
  editor.Show();
  // A new Init gives the project panel its project again.
  InfoProjectPeer projectPanel(*editor.PanelObjects().project);
  ASSERT_EQ(editor.CurrentNode(), editor.vxTreeView.Roots().front());
  EXPECT_TRUE(projectPanel.Project());
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().project);

  projectPanel.Project() = nullptr;
  // A dialog owned by the editor takes the activation when shown and gives it back when unloaded,
  // which activates the editor a second time without reloading it.
  ui::Form dialog("frmDialog");
  dialog.Show(0, &editor);
  dialog.Unload();
  EXPECT_TRUE(projectPanel.Project());

  ASSERT_TRUE(editor.vxTreeView.UserClickNode(*Tree().GetDiagramTypeNode("Feeders")));
  // A new Init would give the panel the node's diagram type again.
  InfoDiagramTypePeer diagramTypePanel(*editor.PanelObjects().diagramType);
  ASSERT_TRUE(diagramTypePanel.DiagramType());
  // Both probes are cleared this time. With a diagram type node current, neither may be refilled,
  // so coming back from a dialog doesn't rebuild the panel the user is working in.
  diagramTypePanel.DiagramType() = nullptr;
  projectPanel.Project() = nullptr;
  dialog.Show(0, &editor);
  dialog.Unload();
  EXPECT_FALSE(projectPanel.Project());
  EXPECT_FALSE(diagramTypePanel.DiagramType());
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().diagramType);
}

// One row of the placement table: the stored settings and the presence of a main window, followed
// by the bounds, window state and splitter share that loading must produce from them.
struct PlacementCase {
  const char* name;
  const char* position;  // null: none stored
  com::Variant state;    // empty: none stored
  com::Variant splitter;
  bool mainWindow;
  int32_t left, top, width, height;
  int16_t windowState;
  int32_t splitterPercent;
};

// A stored position counts only with exactly four whole numbers. Otherwise the window takes the
// main window's bounds, or fixed default bounds if there is none: "10,20,5000" without a main
// window gives 3052, 1365, 9255, 7425, while five parts with one give 100, 200, 12000, 9000. State
// and share are judged separately, so the text "40" is accepted as a share although the position
// beside it is rejected, and an unusable state or share falls back to 0 or 35.
TEST_F(frmVXTreeTest, placement_follows_the_settings_table) {
  const PlacementCase cases[] = {
      {"nothing stored, main window", nullptr, {}, {}, true, 100, 200, 12000, 9000, 0, 35},
      {"nothing stored, no main window", nullptr, {}, {}, false, 3052, 1365, 9255, 7425, 0, 35},
      {"four parts", "10,20,5000,4000", com::Variant(2), com::Variant(50), true, 10, 20, 5000, 4000,
       2, 50},
      {"three parts", "10,20,5000", com::Variant(1), com::Variant("40"), false, 3052, 1365, 9255,
       7425, 0, 40},
      {"five parts", "10,20,5000,4000,1", com::Variant(5), {}, true, 100, 200, 12000, 9000, 0, 35},
      {"not numbers", "10,top,5000,4000", {}, {}, false, 3052, 1365, 9255, 7425, 0, 35},
      {"state and share no whole numbers", nullptr, com::Variant("max"), com::Variant("35.5"),
       false, 3052, 1365, 9255, 7425, 0, 35},
  };
  FakeMainWindow main;
  main.Move(100, 200, 12000, 9000);
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three values are deleted first because a row stores only those it has. Without this, the
    // position from "four parts" would still be there for a later row with none.
    Start::Program().g_oRegistry->SetValueName(frmVXTree::kPositionValue);
    Start::Program().g_oRegistry->DeleteValue();
    Start::Program().g_oRegistry->SetValueName(frmVXTree::kStateValue);
    Start::Program().g_oRegistry->DeleteValue();
    Start::Program().g_oRegistry->SetValueName(frmVXTree::kSplitterValue);
    Start::Program().g_oRegistry->DeleteValue();
    if (c.position) Store(frmVXTree::kPositionValue, com::Variant(c.position));
    if (c.state.vt != VT_EMPTY) Store(frmVXTree::kStateValue, c.state);
    if (c.splitter.vt != VT_EMPTY) Store(frmVXTree::kSplitterValue, c.splitter);
    Start::Program().g_frmMain = c.mainWindow ? &main : nullptr;
    // Armed so that the enabled timer can prove, further down, that an unusable setting did not
    // cut the load short.
    Start::Program().g_bLaunchWizard = true;

    frmVXTree& editor = Editor();
    // Puts the window at a known place and size before loading, so that bounds left by the
    // previous row can't pass for the result of this one.
    editor.SetWindowState(ui::vbNormal);
    editor.Move(0, 0, frmVXTree::kDesignWidth, frmVXTree::kDesignHeight);
    editor.Load();

    EXPECT_EQ(editor.WindowState(), c.windowState);
    // The state is read first and then set back to normal, because a maximised window, as in the
    // row with state 2, would not report its normal bounds.
    editor.SetWindowState(ui::vbNormal);
    EXPECT_EQ(editor.Left(), c.left);
    EXPECT_EQ(editor.Top(), c.top);
    EXPECT_EQ(editor.Width(), c.width);
    EXPECT_EQ(editor.Height(), c.height);
    EXPECT_EQ(editor.SplitterPercent(), c.splitterPercent);
    // Loading went to its end.
    EXPECT_TRUE(editor.mnuProjectVerify.Checked());
    EXPECT_TRUE(editor.tmrLaunchWizard.Enabled());
    ASSERT_TRUE(editor.Unload());
  }
  // The main window is a local of this test, so the global pointer must be cleared before it goes
  // out of scope.
  Start::Program().g_frmMain = nullptr;
}

// With no settings object at all, loading skips the placement and the window stays where it was
// designed. This differs from an empty store, where the defaults or the main window's bounds
// apply.
TEST_F(frmVXTreeTest, without_settings_the_placement_is_kept) {
  Start::Program().g_oRegistry.reset();
  frmVXTree& editor = Loaded();
  EXPECT_EQ(editor.Left(), 0);
  EXPECT_EQ(editor.Width(), frmVXTree::kDesignWidth);
  EXPECT_EQ(editor.SplitterPercent(), 35);
}

// With the lock held, an argument becomes the project's modified flag, and Save is enabled exactly
// when that flag is then set. Without the lock the argument is ignored and Save stays disabled:
// passing true to an unmodified project leaves it unmodified.
TEST_F(frmVXTreeTest, enable_save_follows_the_lock_and_the_flag) {
  struct {
    bool lockHeld;
    // Empty stands for a call without an argument, which leaves the modified flag as it is and
    // only brings the Save controls into line with it.
    std::optional<bool> argument;
    bool modifiedBefore;
    bool modifiedAfter;
    bool enabled;
  } cases[] = {
      {false, true, false, false, false}, {false, true, true, true, false},
      {true, true, false, true, true},    {true, false, true, false, false},
      {false, {}, true, true, false},     {true, {}, true, true, true},
      {true, {}, false, false, false},
  };
  frmVXTree& editor = Loaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lockHeld << c.argument.value_or(2) << c.modifiedBefore);
    Start::Program().g_bEditLockHeld = c.lockHeld;
    Start::Program().g_oVXO->SetModified(c.modifiedBefore);
    editor.EnableSave(c.argument);
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), c.modifiedAfter);
    EXPECT_EQ(editor.m_infSave.Enabled(), c.enabled);
    EXPECT_EQ(editor.mnuProjectSave.Enabled(), c.enabled);
  }
}

TEST_F(frmVXTreeTest, edit_behavior_finds_the_node_of_the_kind) {
  com::ComPtr<IVxBehavior> behavior;
  ASSERT_EQ(edit_->CreateBehavior("LeftClick", 3, "", behavior.ReleaseAndGetAddressOf()), S_OK);
  frmVXTree& editor = Editor();
  editor.Show();
  ui::Node* before = editor.CurrentNode();

  // Each pair misses the stored behavior LeftClick with code 3 in one part, either the code or the
  // name. Both have to match, and a miss must leave the current node, the selection and the panel
  // alone.
  for (auto [name, code] : {std::pair{"LeftClick", 7}, {"RightClick", 3}, {"LeftClick", 1}}) {
    editor.EditBehavior(name, code);
    EXPECT_EQ(editor.CurrentNode(), before);
    EXPECT_EQ(editor.vxTreeView.SelectedItem(), before);
  }
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().project);

  editor.EditBehavior("LeftClick", 3);
  // Looked up independently of the editor, so the test compares the editor's choice with the
  // tree's own answer.
  ui::Node* node = Tree().GetBehaviorNode("LeftClick", 3);
  EXPECT_EQ(editor.CurrentNode(), node);
  EXPECT_EQ(editor.vxTreeView.SelectedItem(), node);
  EXPECT_TRUE(node->Expanded());
  EXPECT_EQ(editor.CurrentInfo(), editor.PanelObjects().behavior);
  EXPECT_EQ(editor.m_infLabel.Caption(), "LeftClick");
}

TEST_F(frmVXTreeTest, edit_attribute_searches_under_its_owner) {
  auto pump = ElementType("Pump");
  auto feeders = DiagramType("Feeders");
  Attribute(pump.Get(), "Label", 0);
  Attribute(feeders.Get(), "Title", 1);
  frmVXTree& editor = Editor();
  editor.Show();
  InfoAttributePeer panel(*editor.PanelObjects().attribute);
  // Reads the name through the attribute the panel holds, which proves that the panel was handed
  // the right object and not just the right label. It gives an empty name while the panel holds
  // none.
  auto shownName = [&] {
    com::Bstr name;
    if (panel.Attribute()) {
      EXPECT_EQ(panel.Attribute()->Name(&name), S_OK);
    }
    return name.str();
  };

  // Both names exist in the tree, but under the other owner: Title belongs to Feeders and Label to
  // Pump. A search over the whole tree would find them, so these calls show that only the owner's
  // branch is searched.
  editor.EditAttribute(pump.Get(), "Title");
  editor.EditAttribute(feeders.Get(), "Label");
  EXPECT_FALSE(panel.Attribute());
  // Still null because a miss must not even start to set up the panel. After a hit the container
  // is the editor itself.
  EXPECT_EQ(panel.Container(), nullptr);
  EXPECT_EQ(editor.CurrentNode(), editor.vxTreeView.Roots().front());

  editor.EditAttribute(pump.Get(), "Label");
  EXPECT_EQ(editor.CurrentNode(),
            Tree().GetAttributeNode(Tree().GetElementTypeNode("Pump"), "Label"));
  EXPECT_EQ(editor.m_infLabel.Caption(), "Label");
  EXPECT_EQ(shownName(), "Label");
  editor.EditAttribute(feeders.Get(), "Title");
  EXPECT_EQ(editor.CurrentNode(),
            Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "Title"));
  EXPECT_EQ(editor.HelpContextID(), 1345);
  EXPECT_EQ(shownName(), "Title");
  EXPECT_EQ(panel.Container(), static_cast<IContainer*>(&editor));
}

// Covers the remaining Edit calls with one table. Each row holds the call, a lookup of the node it
// should reach and the caption the pane must show.
TEST_F(frmVXTreeTest, entry_points_by_name_show_the_node_they_find) {
  auto pump = ElementType("Pump", kVxNode, true);
  com::ComPtr<IVxProperty> size;
  ASSERT_EQ(pump->CreateProperty("Size", 2063, 0, 0, size.ReleaseAndGetAddressOf()), S_OK);
  DiagramType("Feeders");
  ASSERT_EQ(edit_->CreateDataSource("Roads", nullptr), S_OK);
  ASSERT_EQ(edit_->CreateFlagModel("Valve", nullptr), S_OK);
  ASSERT_EQ(edit_->CreatePatternModel("Dashes", 1109, "-", nullptr), S_OK);
  frmVXTree& editor = Editor();
  editor.Show();

  struct {
    std::function<void()> edit;
    // A function rather than a pointer, so that the node is looked up in the tree after the edit
    // call has run.
    std::function<ui::Node*()> node;
    const char* caption;
  } cases[] = {
      {[&] { editor.EditDiagramType("Feeders"); },
       [&] { return Tree().GetDiagramTypeNode("Feeders"); }, "Feeders"},
      {[&] { editor.EditElementType("Pump"); }, [&] { return Tree().GetElementTypeNode("Pump"); },
       "Pump"},
      {[&] { editor.EditProperty(pump.Get(), "Size"); },
       [&] { return Tree().GetPropertyNode(Tree().GetElementTypeNode("Pump"), "Size"); }, "Size"},
      {[&] { editor.EditDataSource("roads"); }, [&] { return Tree().GetDataSourceNode("Roads"); },
       "Roads"},
      {[&] { editor.EditFlagModel("Valve"); }, [&] { return Tree().GetFlagModelNode("Valve"); },
       "Valve"},
      {[&] { editor.EditPatternModel("Dashes"); },
       [&] { return Tree().GetPatternModelNode("Dashes"); }, "Dashes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    c.edit();
    ASSERT_NE(c.node(), nullptr);
    EXPECT_EQ(editor.CurrentNode(), c.node());
    EXPECT_EQ(editor.vxTreeView.SelectedItem(), c.node());
    EXPECT_TRUE(c.node()->Expanded());
    EXPECT_EQ(editor.m_infLabel.Caption(), c.caption);
  }
  ui::Node* shown = editor.CurrentNode();
  // These four find nothing, so the pattern model from the last row stays current. Case matters
  // for diagram types, as "feeders" does not reach Feeders, whereas "roads" did reach the data
  // source Roads above.
  editor.EditDiagramType("feeders");
  editor.EditFlagModel("Gate");
  editor.EditProperty(pump.Get(), "Weight");
  editor.EditUserData(pump.Get(), "Owner - (Label)");
  EXPECT_EQ(editor.CurrentNode(), shown);
}

TEST_F(frmVXTreeTest, pane_help_context_reaches_the_window_and_its_eleven_controls) {
  frmVXTree& editor = Loaded();
  editor.SetPaneHelpContext(4321);
  // The window itself comes first and the eleven controls follow. A control that should take part
  // in the pane's help has to be in this list, and one that should not belongs in the list below.
  for (const ui::Control* control : std::initializer_list<const ui::Control*>{
           &editor, &editor.m_infHFGrid, &editor.m_infTabStrip, &editor.m_infCombo,
           &editor.m_infEditableCombo, &editor.m_infExtensionBtn, &editor.m_infTxtBox,
           &editor.m_infColorBtn, &editor.m_infPreview, &editor.m_infBrowserBtn,
           &editor.m_infEditorBtn, &editor.vxTreeView})
    EXPECT_EQ(control->HelpContextID(), 4321) << control->Name();
  // These keep 0, so help set for the pane is not copied to the list view, the Unicode text box or
  // the pane's buttons listed here.
  for (const ui::Control* control : std::initializer_list<const ui::Control*>{
           &editor.m_infListView, &editor.m_infTxtBoxU, &editor.m_infSave, &editor.m_infClose,
           &editor.m_infUpBtn, &editor.m_infDownBtn, &editor.m_infAddBtn, &editor.m_infDeleteBtn,
           &editor.m_infEditAttribute, &editor.m_infAddFlagModelBtn})
    EXPECT_EQ(control->HelpContextID(), 0) << control->Name();
}

TEST_F(frmVXTreeTest, a_node_the_refresh_removes_is_no_longer_current) {
  auto feeders = DiagramType("Feeders");
  frmVXTree& editor = Editor();
  editor.Show();
  editor.EditDiagramType("Feeders");
  // Deletes the type in the project only. The tree still shows its node until Refresh() compares
  // the two, and the editor must then let go of the removed node instead of keeping a stale
  // pointer.
  ASSERT_EQ(feeders->Delete(VARIANT_FALSE), S_OK);
  editor.Refresh();
  EXPECT_EQ(editor.CurrentNode(), nullptr);
  // Must cope with having no current node: it hides the label rather than describing a node that
  // is gone.
  editor.RefreshInformation();
  EXPECT_FALSE(editor.m_infLabel.Visible());
}

}  // namespace
}  // namespace designer::testing
