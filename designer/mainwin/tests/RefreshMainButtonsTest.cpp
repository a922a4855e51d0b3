// The state refresh of the main window's items, against states typed from the rule tables.
#include <set>

#include "ProjectWindowTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "mainwin/CommandWrapper.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/LayoutInterfaces.h"

namespace designer::testing {
namespace {

using Keys = std::set<std::string>;

// The keys of one menu or toolbar that are disabled; every other keyed item is enabled.
struct Disabled {
  // The fields are filled by position in NothingOpen and ViewOpen, so a field added or moved here
  // has to be matched in both. A menu and its toolbar have separate sets, because they do not hold
  // the same keys.
  Keys fileMenu;
  Keys fileToolbar;
  Keys diagramMenu;
  Keys diagramToolbar;
  Keys editorMenu;
  Keys vertexToolMenu;
  Keys editorToolbar;
};

// These keys stand in the Diagram menu and on its toolbar alike, so one set serves both fields.
const Keys kDiagramCommandRows = {"DiagramOpen",    "DiagramSave", "DiagramNewView",
                                  "DiagramRefresh", "Copy",        "Print"};
// Besides the commands themselves this holds the submenu heads "NodeAlignTop", "CollapseExpandTop"
// and "MirroringTop", which are off when none of their items is on.
const Keys kEditorCommandRows = {"NodeAlignTop",      "NodeAlignHorizontal", "NodeAlignVertical",
                                 "CollapseExpandTop", "CollapseHierarchy",   "CollapseSelectedSet",
                                 "ExpandByLevel",     "ExpandAll",           "MirroringTop",
                                 "Mirroring_None",    "Mirroring_XAxis",     "Mirroring_YAxis",
                                 "Mirroring_XYAxis",  "BypassSelectedNodes", "RemoveAllVertices"};
const Keys kVertexRows = {"VertexAdd", "VertexMove", "VertexRemove"};
const Keys kLayoutButtons = {"LayoutTask", "LayoutApply", "LayoutEditParams"};

// Takes the first set by value and adds to that copy, so the shared constants stay as they are. A
// key present in both sets is kept once.
Keys Join(Keys keys, const Keys& more) {
  keys.insert(more.begin(), more.end());
  return keys;
}

// Nothing open: the project rows but Open, every command, window and undo item are off.
Disabled NothingOpen() {
  // What is left out matters as much as what is listed: "ProjectOpen" is missing from the first
  // two sets, so the checks demand that it is enabled.
  return {
      {"ProjectClose", "ProjectEdit", "ProjectSave"},
      {"ProjectClose", "ProjectEdit", "ProjectSave"},
      kDiagramCommandRows,
      Join(kDiagramCommandRows,
           {"ZoomIn", "ZoomOut", "Pan", "ZoomToFullExtent", "ZoomToSelection", "Legend",
            "WindowsCascade", "WindowsTileHorizontal", "WindowsTileVertical"}),
      Join(kEditorCommandRows, {"Undo", "Redo"}),
      kVertexRows,
      Join(kLayoutButtons, {"SelectElements", "SelectEdit", "VertexTool", "SymbolSizeDecrease",
                            "SymbolSizeIncrease", "LabelSizeDecrease", "LabelSizeIncrease",
                            "RemoveSelectedElements", "Undo", "Redo"}),
  };
}

// A project open with the active view of a diagram, not modified, nothing to undo, no task.
Disabled ViewOpen() {
  // An empty set means that all keyed items of that menu or toolbar must be on. The layout buttons
  // are listed because no task is chosen in this state, and "ProjectSave" because nothing has been
  // modified.
  return {{"ProjectOpen", "ProjectSave"},
          {"ProjectOpen", "ProjectSave"},
          {},
          {},
          {"Undo", "Redo"},
          {},
          Join(kLayoutButtons, {"Undo", "Redo"})};
}

class RefreshMainButtonsTest : public ProjectWindowTest {
 protected:
  // Works in both directions: a listed key that is enabled fails, and so does an unlisted key that
  // is disabled. Items count from 1, and those without a key are passed over as they cannot be
  // named in a set.
  void ExpectMenu(const ui::PopupMenu& menu, const Keys& disabled) {
    for (int32_t i = 1; i <= menu.Count(); ++i) {
      const std::string& key = menu.ItemKey(i);
      if (key.empty()) continue;
      EXPECT_EQ(menu.ItemEnabled(i), !disabled.contains(key)) << menu.Name() << " " << key;
    }
  }
  void ExpectToolbar(const ui::Toolbar& toolbar, const Keys& disabled) {
    for (int32_t i = 1; i <= toolbar.Buttons().Count(); ++i) {
      const ui::ToolbarButton& button = toolbar.Buttons().Item(i);
      if (button.Key().empty()) continue;
      EXPECT_EQ(button.Enabled(), !disabled.contains(button.Key()))
          << toolbar.Name() << " " << button.Key();
    }
  }
  void ExpectStates(const Disabled& disabled) {
    ExpectMenu(*main_->m_mnuFile, disabled.fileMenu);
    ExpectToolbar(main_->tbrFile, disabled.fileToolbar);
    ExpectMenu(*main_->m_mnuDiagram, disabled.diagramMenu);
    ExpectToolbar(main_->tbrDiagram, disabled.diagramToolbar);
    ExpectMenu(*main_->m_mnuEditor, disabled.editorMenu);
    ExpectMenu(*main_->m_mnuEditorVertexTool, disabled.vertexToolMenu);
    ExpectToolbar(main_->tbrEditor, disabled.editorToolbar);
  }
  // Reads whether the button is pressed in, not whether it is enabled; ExpectStates covers the
  // latter.
  bool Legend() { return main_->tbrDiagram.Buttons().Item("Legend").Checked(); }
  bool ButtonOn(ui::Toolbar& toolbar, const char* key) {
    return toolbar.Buttons().Item(key).Enabled();
  }
  // Uses a non-fatal check because a fatal assertion cannot stand in a method that returns a
  // value.
  com::ComPtr<IVxDiagramView> View() {
    com::ComPtr<IVxDiagramView> view;
    EXPECT_EQ(Start::Program().g_oProject->ActiveDiagramView(view.ReleaseAndGetAddressOf()), S_OK);
    return view;
  }
};

TEST_F(RefreshMainButtonsTest, with_nothing_open_only_opening_and_the_fixed_items_are_on) {
  main_->RefreshMainButtons();
  ExpectStates(NothingOpen());
  EXPECT_FALSE(Legend());
  EXPECT_FALSE(main_->lblLayoutTask.Enabled());
  EXPECT_FALSE(main_->cboLayoutTask.Enabled());
}

TEST_F(RefreshMainButtonsTest, an_open_project_turns_the_project_rows_and_save_follows_modified) {
  // Saving needs the edit lock as well as a modified project. It is held from the start, so the
  // first change of "ProjectSave" comes from the modified flag alone.
  Start::Program().g_bEditLockHeld = true;
  OpenDiagram();
  main_->RefreshMainButtons();
  ExpectStates(ViewOpen());
  Start::Program().g_oVXO->SetModified(true);
  main_->RefreshMainButtons();
  Disabled modified = ViewOpen();
  // With the project modified, "ProjectSave" leaves both sets and "ProjectOpen" stays, since a
  // project is still open.
  modified.fileMenu = modified.fileToolbar = {"ProjectOpen"};
  ExpectStates(modified);
  // Read-only: the edit lock is another user's, so nothing could be saved.
  Start::Program().g_bEditLockHeld = false;
  // The project is still marked as modified here, so the lost lock is the one reason for
  // "ProjectSave" to go off again.
  main_->RefreshMainButtons();
  ExpectStates(ViewOpen());
}

TEST_F(RefreshMainButtonsTest, the_window_buttons_follow_the_view_windows) {
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  main_->RefreshMainButtons();
  for (const char* key : {"WindowsCascade", "WindowsTileHorizontal", "WindowsTileVertical"})
    EXPECT_FALSE(ButtonOn(main_->tbrDiagram, key)) << key;
  // OpenDiagram finds the project already open and adds the diagram to it, so what changes between
  // the two halves is the view. One view window is enough to turn the buttons on.
  OpenDiagram();
  ASSERT_EQ(ApplicationObject()->mcolViews.Count(), 1);
  main_->RefreshMainButtons();
  for (const char* key : {"WindowsCascade", "WindowsTileHorizontal", "WindowsTileVertical"})
    EXPECT_TRUE(ButtonOn(main_->tbrDiagram, key)) << key;
}

TEST_F(RefreshMainButtonsTest, command_items_follow_their_command_created_once_per_refresh) {
  schematic::CommandAnswers on;
  on.enabled = true;
  schematic::ScriptCommand("CommandOpenDiagramForm", on);
  schematic::ScriptCommand("CommandFitAll", on);
  // The text stands in the Diagram menu and on its toolbar: asked twice, the second fails.
  com::testing::FailCall("IVxCommand.Enabled CommandOpenDiagramForm", E_FAIL, 2, 1);
  // The counter runs on across refreshes, so the test takes the difference and not the total.
  const int before = com::testing::CreationCount(schematic::kClsidVxCommand);
  main_->RefreshMainButtons();
  // 34 distinct command texts across the menus and toolbars, each made once.
  EXPECT_EQ(com::testing::CreationCount(schematic::kClsidVxCommand) - before, 34);
  // The menu asked first and got the scripted answer, while the toolbar's question failed and
  // turned its button off. The two items share one command object, yet each asks it anew.
  EXPECT_TRUE(main_->m_mnuDiagram->ItemEnabled("DiagramOpen"));
  EXPECT_FALSE(ButtonOn(main_->tbrDiagram, "DiagramOpen"));
  EXPECT_TRUE(ButtonOn(main_->tbrDiagram, "ZoomToFullExtent"));
  EXPECT_FALSE(ButtonOn(main_->tbrDiagram, "ZoomToSelection"));
}

TEST_F(RefreshMainButtonsTest, a_command_that_cannot_be_made_is_off_and_later_items_still_set) {
  OpenDiagram();
  com::testing::FailCreation(schematic::kClsidVxCommand, E_OUTOFMEMORY);
  main_->RefreshMainButtons();
  // Creation is restored after the refresh, so the failure covers that refresh alone.
  com::testing::FailCreation(schematic::kClsidVxCommand, S_OK);
  // Starts from the open view and turns off what depends on a command. The three window buttons
  // are left out of the toolbar's set and so must still be on, as must "ProjectClose": one failure
  // does not stop the rest.
  Disabled states = ViewOpen();
  states.diagramMenu = kDiagramCommandRows;
  states.diagramToolbar = Join(kDiagramCommandRows, {"ZoomIn", "ZoomOut", "Pan", "ZoomToFullExtent",
                                                     "ZoomToSelection", "Legend"});
  states.editorMenu = Join(kEditorCommandRows, {"Undo", "Redo"});
  states.vertexToolMenu = kVertexRows;
  states.editorToolbar = NothingOpen().editorToolbar;
  ExpectStates(states);
}

TEST_F(RefreshMainButtonsTest, submenu_heads_and_the_vertex_button_follow_any_of_their_items) {
  const struct {
    const char* command;
    const char* head;
  } cases[] = {
      {"CommandVerticalAlignment", "NodeAlignTop"},
      {"CommandExpand", "CollapseExpandTop"},
      {"CommandSymmetry", "MirroringTop"},
  };
  main_->RefreshMainButtons();  // all off
  for (const char* head : {"NodeAlignTop", "CollapseExpandTop", "MirroringTop"})
    EXPECT_FALSE(main_->m_mnuEditor->ItemEnabled(head)) << head;
  EXPECT_FALSE(ButtonOn(main_->tbrEditor, "VertexTool"));
  schematic::CommandAnswers on;
  on.enabled = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The scripts are cleared for each case, or the command of the case before would keep its own
    // head on and the comparison would find two.
    schematic::ClearCommandScripts();
    schematic::ScriptCommand(c.command, on);
    main_->RefreshMainButtons();
    // Exactly the head that belongs to the command may be on; the other two must be off. The
    // conversion to a string makes the comparison one of text and not of addresses.
    for (const char* head : {"NodeAlignTop", "CollapseExpandTop", "MirroringTop"})
      EXPECT_EQ(main_->m_mnuEditor->ItemEnabled(head), std::string(head) == c.head) << head;
  }
  schematic::ScriptCommand("CommandSetRemoveLinkPointMode", on);
  main_->RefreshMainButtons();
  EXPECT_TRUE(ButtonOn(main_->tbrEditor, "VertexTool"));
}

TEST_F(RefreshMainButtonsTest, undo_redo_follow_the_diagram_and_legend_the_view_state) {
  Start::Program().g_bEditLockHeld = true;
  OpenDiagram();
  auto view = View();
  com::ComPtr<IVxDiagram> diagram;
  ASSERT_EQ(view->Diagram(diagram.ReleaseAndGetAddressOf()), S_OK);
  // Applying a task is the way the test gets something to undo. Afterwards one step can be undone
  // and none redone, which gives Undo on and Redo off below.
  SelectLayoutTask("Tree");
  ClickButton(main_->tbrEditor, "LayoutApply");  // one undoable step
  com::ComPtr<IVxViewState> state;
  ASSERT_EQ(view->State(state.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(state->SetFlag(VARIANT_TRUE), S_OK);
  main_->RefreshMainButtons();
  EXPECT_TRUE(main_->m_mnuEditor->ItemEnabled("Undo"));
  EXPECT_FALSE(main_->m_mnuEditor->ItemEnabled("Redo"));
  EXPECT_TRUE(ButtonOn(main_->tbrEditor, "Undo"));
  EXPECT_FALSE(ButtonOn(main_->tbrEditor, "Redo"));
  EXPECT_TRUE(Legend());
  // A failing undo query leaves both as they were; the rest of the refresh runs.
  ASSERT_EQ(diagram->Undo(), S_OK);
  // After the undo above, a query that worked would turn Undo off and Redo on. Finding the old
  // states, Undo on and Redo off, shows that the failed query changed neither.
  com::testing::FailCall("IVxDiagram.CanUndo", E_FAIL);
  // Gives the same refresh something else to change: "ProjectSave" coming on shows that it did not
  // stop at the failure. The lock taken at the start is needed for this.
  Start::Program().g_oVXO->SetModified(true);
  main_->RefreshMainButtons();
  EXPECT_TRUE(main_->m_mnuEditor->ItemEnabled("Undo"));
  EXPECT_FALSE(ButtonOn(main_->tbrEditor, "Redo"));
  EXPECT_TRUE(main_->m_mnuFile->ItemEnabled("ProjectSave"));
  ASSERT_EQ(view->Close(), S_OK);
  main_->RefreshMainButtons();
  EXPECT_FALSE(Legend());
  EXPECT_FALSE(main_->m_mnuEditor->ItemEnabled("Undo"));
}

TEST_F(RefreshMainButtonsTest, each_refresh_makes_a_new_cache_that_serves_the_next_command) {
  OpenDiagram();
  main_->RefreshMainButtons();
  // Both caches are kept in local pointers. Were the first one released, the second could be
  // placed at the same address and the comparison would prove nothing.
  auto first = Start::Program().g_oCommandWrapper;
  main_->RefreshMainButtons();
  auto second = Start::Program().g_oCommandWrapper;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  // The refresh has already made the command, so executing it through the cache must leave the
  // count unchanged. The list of executed commands was emptied by OpenDiagram, so it shows that
  // the refreshes executed nothing.
  const int made = com::testing::CreationCount(schematic::kClsidVxCommand);
  second->ExecuteCommand("CommandFitAll");
  EXPECT_EQ(com::testing::CreationCount(schematic::kClsidVxCommand), made);
  EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandFitAll"});
}

TEST_F(RefreshMainButtonsTest, the_layout_box_needs_an_open_project_a_task_and_a_view) {
  // Gathers the five states in a fixed order: label, combo, task control, Apply, edit parameters.
  // The expected lists below are read by position.
  const auto layoutOn = [&] {
    return std::vector<bool>{main_->lblLayoutTask.Enabled(), main_->cboLayoutTask.Enabled(),
                             ButtonOn(main_->tbrEditor, "LayoutTask"),
                             ButtonOn(main_->tbrEditor, "LayoutApply"),
                             ButtonOn(main_->tbrEditor, "LayoutEditParams")};
  };
  const std::vector<bool> allOff(5, false);
  SelectLayoutTask("Tree");
  main_->RefreshMainButtons();  // no project open
  EXPECT_EQ(layoutOn(), allOff);
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  main_->RefreshMainButtons();  // no view
  EXPECT_EQ(layoutOn(), allOff);
  OpenDiagram();
  main_->cboLayoutTask.Clear();
  main_->RefreshMainButtons();  // no task
  EXPECT_EQ(layoutOn(), allOff);
  // A click on the combo refreshes the box; the task control itself is never enabled.
  SelectLayoutTask("Tree");
  main_->cboLayoutTask.OnClick();
  EXPECT_EQ(layoutOn(), (std::vector<bool>{true, true, false, true, true}));
  // Taken while "Tree" is the selected task, as the algorithm answered depends on the selection.
  // Switching it off shows up later: Apply is on for "Geographic", which is still enabled, and off
  // for "Tree".
  com::ComPtr<IVxLayoutAlgorithm> tree = main_->GetSelectedLayoutAlgorithm();
  ASSERT_EQ(tree->SetEnabled(VARIANT_FALSE), S_OK);
  SelectLayoutTask("Geographic");
  main_->cboLayoutTask.OnClick();
  EXPECT_EQ(layoutOn(), (std::vector<bool>{true, true, false, true, false}));
  // The text is set directly because "Tree" is already in the list. Here Apply is off and the
  // parameters button is on, the reverse of "Geographic", so the two buttons follow different
  // properties of the algorithm.
  main_->cboLayoutTask.SetText("Tree");
  main_->cboLayoutTask.OnClick();
  EXPECT_EQ(layoutOn(), (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(RefreshMainButtonsTest, a_project_whose_open_state_cannot_be_read_counts_as_open) {
  // No project is opened in this test, so a query that worked would leave "ProjectOpen" on and
  // "ProjectClose" off. The opposite states can come from the failure alone.
  com::testing::FailCall("IVxProject.IsOpen", E_FAIL, 1, -1);
  main_->RefreshMainButtons();
  EXPECT_TRUE(main_->m_mnuFile->ItemEnabled("ProjectClose"));
  EXPECT_FALSE(main_->m_mnuFile->ItemEnabled("ProjectOpen"));
}

}  // namespace
}  // namespace designer::testing
