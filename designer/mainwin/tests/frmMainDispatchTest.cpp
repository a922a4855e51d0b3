// The main window's menu and toolbar dispatch, read from what the model, the toolkit and the
// dataset manager recorded.
#include <algorithm>
#include <functional>
#include <optional>

#include "ProjectWindowTest.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "mainwin/VXO.h"
#include "mainwin/WebLinks.h"
#include "mainwin/frmAbout.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/Components.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Services.h"
#include "win/Shell.h"

namespace designer::testing {
namespace {

// Which handler a click reaches.
enum class Source { FileMenu, DiagramMenu, EditorMenu, DiagramToolbar, EditorToolbar };

// Gives the tests one way to click a key whether it sits on a menu or a toolbar, so a single table
// of cases can cover several handlers.
class DispatchTest : public ProjectWindowTest {
 protected:
  // Anything other than the File or Diagram source yields the Editor menu, a toolbar source
  // included, so callers check IsMenu first.
  ui::PopupMenu& Menu(Source source) {
    return source == Source::FileMenu      ? *main_->m_mnuFile
           : source == Source::DiagramMenu ? *main_->m_mnuDiagram
                                           : *main_->m_mnuEditor;
  }
  // As with Menu, the last branch takes everything else, so only toolbar sources belong here.
  ui::Toolbar& Toolbar(Source source) {
    return source == Source::DiagramToolbar ? main_->tbrDiagram : main_->tbrEditor;
  }
  bool IsMenu(Source source) {
    return source == Source::FileMenu || source == Source::DiagramMenu ||
           source == Source::EditorMenu;
  }
  // Menus are clicked by raising the key's event on the menu itself; toolbars go through the
  // fixture's button click.
  void Click(Source source, const std::string& key) {
    if (IsMenu(source)) {
      Menu(source).RaiseClick(key);
    } else {
      ClickButton(Toolbar(source), key);
    }
  }
  // Puts a missing variant in place of the item's data. A menu addresses its row by index, so the
  // key is translated first, while a toolbar finds its button by key.
  void ClearItemData(Source source, const std::string& key) {
    if (IsMenu(source)) {
      Menu(source).SetItemData(Menu(source).IndexForKey(key), com::Variant::Missing());
    } else {
      Toolbar(source).Buttons().Item(key).SetItemData(com::Variant::Missing());
    }
  }
  std::string Message() { return main_->sbStatusBar.PanelList().Item("Message").Text(); }
};

TEST_F(DispatchTest, item_data_runs_through_the_command_cache_and_then_the_states_refresh) {
  OpenDiagram();
  // The key clicked and the command run are separate names: ZoomToFullExtent, for one, has to run
  // CommandFitAll. The mapping is therefore spelled out for each row.
  const struct {
    Source source;
    const char* key;
    const char* command;
  } cases[] = {
      {Source::DiagramMenu, "DiagramRefresh", "CommandRefreshDiagram"},
      {Source::DiagramMenu, "Copy", "CommandCopy"},
      {Source::EditorMenu, "Mirroring_XAxis", "CommandSymmetry#ovraVxSymmetryHorizontal"},
      {Source::EditorMenu, "RemoveAllVertices", "CommandRemoveLinkPoints"},
      {Source::DiagramToolbar, "ZoomToFullExtent", "CommandFitAll"},
      {Source::DiagramToolbar, "Legend", "CommandLegend"},
      {Source::EditorToolbar, "LabelSizeIncrease", "CommandIncreaseTextSize"},
      {Source::EditorToolbar, "RemoveSelectedElements", "CommandRemoveElement"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each round compares the complete list of commands and an exact refresh count, so nothing may
    // carry over from the round before.
    Forget();
    Click(c.source, c.key);
    EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{c.command});
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
  }
}

TEST_F(DispatchTest, an_item_without_data_ends_the_click_without_a_refresh) {
  OpenDiagram();
  const struct {
    Source source;
    const char* key;
  } cases[] = {
      {Source::DiagramMenu, "Print"},
      {Source::EditorMenu, "BypassSelectedNodes"},
      {Source::DiagramToolbar, "DiagramSave"},
      {Source::EditorToolbar, "LabelSizeDecrease"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Forget();
    // The data is taken away after the diagram is open and just before the click, so the handler
    // meets a known key with nothing to run.
    ClearItemData(c.source, c.key);
    Click(c.source, c.key);
    EXPECT_TRUE(schematic::ExecutedCommands().empty());
    // Zero sets this case apart from a failing command, which still refreshes once.
    EXPECT_EQ(Refreshes(), 0);
  }
}

TEST_F(DispatchTest, a_failing_command_shows_its_key_and_description_then_refreshes) {
  OpenDiagram();
  const std::string title = ui::App().Title();
  // The message title depends on the handler: the Diagram menu puts its own handler name there,
  // while the other three use the application title.
  const struct {
    Source source;
    const char* key;
    const char* name;
    std::string title;
  } cases[] = {
      {Source::DiagramMenu, "Copy", "CommandCopy", "frmMain.m_mnuDiagram_Click"},
      {Source::EditorMenu, "ExpandAll", "CommandExpandAll", title},
      {Source::DiagramToolbar, "ZoomToSelection", "CommandFit", title},
      {Source::EditorToolbar, "LabelSizeDecrease", "CommandDecreaseTextSize", title},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Forget();
    // The failure is tied to this row's command by name, and its description has to come back as
    // the last part of the message.
    com::testing::FailCall(std::string("IVxCommand.Execute ") + c.name, E_FAIL, 1, 1,
                           "The view is busy.");
    Click(c.source, c.key);
    ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
    const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
    EXPECT_EQ(box.prompt, std::string("Error executing command with key '") + c.key +
                              "'\r\n\r\nThe view is busy.");
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.icon, ui::vbExclamation);
    // The refresh follows even when the command failed, so the button states are brought up to
    // date after the message.
    EXPECT_EQ(Refreshes(), 1);
  }
}

TEST_F(DispatchTest,
       a_command_that_cannot_be_made_or_is_disabled_runs_nothing_and_reports_nothing) {
  OpenDiagram();
  schematic::CommandAnswers disabled;
  disabled.enabled = false;
  // The command can be made but answers that it is disabled, so the click must not execute it.
  schematic::ScriptCommand("CommandCopy", disabled);
  Click(Source::DiagramMenu, "Copy");
  // From here command objects cannot be created. The refresh that follows rebuilds the cache under
  // that condition, so the next click finds no command for its key.
  com::testing::FailCreation(schematic::kClsidVxCommand, E_OUTOFMEMORY);
  main_->RefreshMainButtons();  // a cache that can make nothing
  Click(Source::DiagramMenu, "DiagramRefresh");
  // Creation is set back to success before the checks.
  com::testing::FailCreation(schematic::kClsidVxCommand, S_OK);
  EXPECT_TRUE(schematic::ExecutedCommands().empty());
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  // One refresh from the Copy click, one from the direct call and one from the DiagramRefresh
  // click.
  EXPECT_EQ(Refreshes(), 3);
}

TEST_F(DispatchTest, the_file_menu_serves_its_project_rows_by_key_never_through_the_cache) {
  // The edit row needs an open project; without one the click only refreshes, as the next test
  // shows.
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  ui::Form* editorOwner = nullptr;
  // Queued ahead of the click because the editor opens modally. Hiding it ends the modal show and
  // lets the click return.
  ui::Script().QueueAction("frmVXTree", [&](ui::Form& editor) {
    editorOwner = editor.Owner();
    EXPECT_TRUE(editor.IsModal());
    editor.Hide();
  });
  Click(Source::FileMenu, "ProjectEdit");
  EXPECT_EQ(editorOwner, main_.get());
  Click(Source::FileMenu, "ProjectClose");
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"CloseCurrentProject"});
  EXPECT_TRUE(schematic::ExecutedCommands().empty());
  // One refresh for each of the two clicks.
  EXPECT_EQ(Refreshes(), 2);
  // An empty script proves that the queued editor action was used, so its modal check did run.
  EXPECT_TRUE(ui::Script().Empty());
}

TEST_F(DispatchTest, project_edit_without_an_open_project_only_refreshes) {
  Click(Source::FileMenu, "ProjectEdit");
  // Neither a loaded tree window nor an unanswered modal form may be left, which shows that the
  // editor was never opened.
  EXPECT_FALSE(ui::App().FindForm("frmVXTree"));
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_EQ(Refreshes(), 1);
}

TEST_F(DispatchTest, project_save_saves_only_under_the_edit_lock_and_clears_modified_on_success) {
  // The last row has a manager that would report success, yet without the lock it is not asked and
  // the project stays modified.
  const struct {
    bool lockHeld;
    bool saved;
    bool asked;
    bool modifiedAfter;
  } cases[] = {
      {true, true, true, false},
      {true, false, true, true},  // failed or refused: the save command stays enabled
      {false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lockHeld << c.saved);
    Forget();
    Start::Program().g_bEditLockHeld = c.lockHeld;
    manager_->saveAnswer = c.saved;
    // Set again in each round, since a successful save clears it.
    Start::Program().g_oVXO->SetModified(true);
    Click(Source::FileMenu, "ProjectSave");
    EXPECT_EQ(manager_->calls.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), c.modifiedAfter);
    EXPECT_EQ(Refreshes(), 1);
  }
}

TEST_F(DispatchTest, open_puts_the_path_back_browses_arms_the_editor_timer_and_refreshes) {
  // The path is set beforehand so that it can be recognised at the end of the recorded OpenDataset
  // call.
  ASSERT_EQ(Start::Program().g_oProject->SetPath("/data/old.gdb"), S_OK);
  Click(Source::FileMenu, "ProjectOpen");  // the browse is cancelled
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"OpenDataset |/data/old.gdb"});
  // The timer is armed although the browse was cancelled; only an open that raises an error leaves
  // it off, as the next test checks.
  EXPECT_TRUE(main_->tmrLaunchEditor.Enabled());
  EXPECT_EQ(Refreshes(), 2);  // the open's own and the click's
}

TEST_F(DispatchTest, an_open_that_fails_skips_its_refresh_and_the_timer_then_reports) {
  // The manager raises this error from the open, and its text becomes the last part of the
  // message.
  manager_->openFailure = com::ComError(E_FAIL, "No catalog");
  Click(Source::FileMenu, "ProjectOpen");
  EXPECT_FALSE(main_->tmrLaunchEditor.Enabled());
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
            "Error executing command with key 'ProjectOpen'\r\n\r\nNo catalog");
  EXPECT_EQ(ui::Records().messageBoxes[0].title, ui::App().Title());
  // A completed open gives two refreshes. Here the error leaves the open before its own, and only
  // the click's remains.
  EXPECT_EQ(Refreshes(), 1);
}

TEST_F(DispatchTest, web_links_and_help_show_the_hourglass_and_open_through_the_shell) {
  const WebLinks::WebLink& link = WebLinks::All()[0];
  Click(Source::FileMenu, link.key);
  EXPECT_EQ(main_->MousePointer(), ui::vbHourglass);
  EXPECT_TRUE(main_->tmrResetMousePointer.Enabled());
  // Pointer and timer are put back by hand. Left as they are, they would let the checks after the
  // Help click pass on what the web link had set.
  main_->tmrResetMousePointer.SetEnabled(false);
  main_->SetMousePointer(ui::vbDefault);
  ui::App().SetHelpFile("/opt/plexdesk/Plexdesk.chm");
  Click(Source::FileMenu, "Help");
  EXPECT_EQ(main_->MousePointer(), ui::vbHourglass);
  EXPECT_TRUE(main_->tmrResetMousePointer.Enabled());
  // The two go through different verbs: the link is opened by its address and Help by the file
  // just set. The order is that of the clicks.
  EXPECT_EQ(win::GetServices().shellCalls,
            (std::vector<win::ShellCall>{{"open", *link.url, 0, 0},
                                         {"htmlhelp", "/opt/plexdesk/Plexdesk.chm", 0, 0}}));
  EXPECT_EQ(Refreshes(), 2);
}

TEST_F(DispatchTest, a_web_link_without_an_address_does_nothing) {
  const WebLinks::WebLink& link = WebLinks::All()[1];
  // With the data gone the click ends early, before the hourglass, the shell call and the refresh.
  main_->m_mnuFile->SetItemData(main_->m_mnuFile->IndexForKey(link.key), com::Variant::Missing());
  Click(Source::FileMenu, link.key);
  EXPECT_EQ(main_->MousePointer(), ui::vbDefault);
  EXPECT_TRUE(win::GetServices().shellCalls.empty());
  EXPECT_EQ(Refreshes(), 0);
}

TEST_F(DispatchTest, about_shows_its_window_modally_and_exit_unloads_neither_refreshes) {
  ui::Form* aboutOwner = nullptr;
  std::string aboutCaption;
  // The window is inspected from inside the queued action because it is loaded only while the
  // modal show lasts. Clicking OK there closes it and lets the menu click return.
  ui::Script().QueueAction("frmAbout", [&](ui::Form& about) {
    aboutOwner = about.Owner();
    aboutCaption = about.Caption();
    ASSERT_TRUE(static_cast<frmAbout&>(about).cmdOK.UserClick());
  });
  Click(Source::FileMenu, "About");
  EXPECT_EQ(aboutOwner, main_.get());
  EXPECT_EQ(aboutCaption, "About Corvane Plexis Designer");
  EXPECT_FALSE(ui::App().DefaultInstance<frmAbout>().IsLoaded());
  Click(Source::FileMenu, "ExitApp");
  EXPECT_FALSE(main_->IsLoaded());
  // Both rows skip the refresh that the other File menu rows in these tests end with.
  EXPECT_EQ(Refreshes(), 0);
}

TEST_F(DispatchTest, the_diagram_band_toggle_takes_the_editor_band_with_it) {
  ui::Rebar& rebar = main_->cReBar;
  const auto shown = [&](const char* band) {
    return rebar.BandVisible(rebar.BandIndexForKey(band));
  };
  // Starts with the Diagram band hidden and the Editor band shown, so the first click has to show
  // the former and leave the latter in place.
  main_->ShowToolbarBand(frmMain::kDiagramBand, false);
  main_->ShowToolbarBand(frmMain::kEditorBand, true);
  Click(Source::FileMenu, "DiagramToolbar");  // hidden: shown, and the Editor band with it
  EXPECT_TRUE(shown(frmMain::kDiagramBand));
  EXPECT_TRUE(shown(frmMain::kEditorBand));
  EXPECT_TRUE(main_->m_mnuFile->Checked("DiagramToolbar"));
  Click(Source::FileMenu, "DiagramToolbar");  // both go; the Editor row keeps its tick
  EXPECT_FALSE(shown(frmMain::kDiagramBand));
  EXPECT_FALSE(shown(frmMain::kEditorBand));
  EXPECT_FALSE(main_->m_mnuFile->Checked("DiagramToolbar"));
  EXPECT_TRUE(main_->m_mnuDiagram->Checked("EditorToolbar"));
  Click(Source::FileMenu, "DiagramToolbar");
  EXPECT_TRUE(shown(frmMain::kEditorBand));
  // This unticks the Editor row, and the tick is what later decides whether the Editor band
  // returns with the Diagram band.
  Click(Source::DiagramMenu, "EditorToolbar");  // the Diagram menu's own toggle
  EXPECT_FALSE(shown(frmMain::kEditorBand));
  EXPECT_FALSE(main_->m_mnuDiagram->Checked("EditorToolbar"));
  // The first of these two clicks hides the Diagram band and the second shows it again.
  Click(Source::FileMenu, "DiagramToolbar");
  Click(Source::FileMenu, "DiagramToolbar");  // shown again without the unticked Editor band
  EXPECT_TRUE(shown(frmMain::kDiagramBand));
  EXPECT_FALSE(shown(frmMain::kEditorBand));
  // Six toggle clicks, six refreshes; the two ShowToolbarBand calls at the start add none.
  EXPECT_EQ(Refreshes(), 6);
}

TEST_F(DispatchTest, the_file_toolbar_forwards_to_the_file_menu_row_of_its_key) {
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  // The project was created behind the window's back, so the row states have to be refreshed
  // before the close row accepts a click. Forget then drops that refresh from the count.
  main_->RefreshMainButtons();  // the close row can be chosen
  Forget();
  ClickButton(main_->tbrFile, "ProjectClose");
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"CloseCurrentProject"});
  EXPECT_EQ(Refreshes(), 1);
  // The choice is queued first because the drop-down asks for it while the button click is still
  // running.
  ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("ProjectClose")));
  ClickButton(main_->tbrFile, "FileMenu");
  // The menu must open at the point the toolbar gives for its own button.
  const auto point = main_->tbrFile.DropDownPoint(main_->tbrFile.Buttons().Item("FileMenu"));
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  EXPECT_EQ(ui::Records().popups[0].menu, "FileMenu");
  EXPECT_EQ(ui::Records().popups[0].x, point.first);
  EXPECT_EQ(ui::Records().popups[0].y, point.second);
  // One close from the toolbar button and one from the row picked in the drop-down.
  EXPECT_EQ(manager_->calls.size(), 2u);
  EXPECT_EQ(Refreshes(), 2);  // the File toolbar adds none of its own
}

TEST_F(DispatchTest, the_diagram_and_editor_menu_buttons_refresh_once_more_after_the_drop_down) {
  OpenDiagram();
  ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("DiagramRefresh")));
  ClickButton(main_->tbrDiagram, "DiagramMenu");
  // No choice stands for a drop-down dismissed without picking a row.
  ui::Script().QueuePopupChoice(std::nullopt);
  ClickButton(main_->tbrEditor, "EditorMenu");
  ASSERT_EQ(ui::Records().popups.size(), 2u);
  EXPECT_EQ(ui::Records().popups[0].menu, "DiagramMenu");
  EXPECT_EQ(ui::Records().popups[1].menu, "EditorMenu");
  EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandRefreshDiagram"});
  // The picked DiagramRefresh row refreshes once, and each of the two menu buttons once more after
  // its drop-down closes, even when nothing was picked.
  EXPECT_EQ(Refreshes(), 3);
}

TEST_F(DispatchTest, cursor_tool_keys_make_their_tool_current) {
  const struct {
    Source source;
    const char* key;
  } cases[] = {
      {Source::DiagramToolbar, "ZoomIn"},    {Source::DiagramToolbar, "ZoomOut"},
      {Source::DiagramToolbar, "Pan"},       {Source::EditorToolbar, "SelectElements"},
      {Source::EditorToolbar, "SelectEdit"}, {Source::EditorToolbar, "VertexTool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Forget();
    Click(c.source, c.key);
    // The tool refreshes the states itself, then the click does.
    std::vector<std::string> expected{std::string("SetCursorTool ") + c.key};
    // VertexTool is recorded twice over: once under its own key and once as VertexMove, the tool
    // it ends up setting, both ahead of the first refresh.
    if (c.key == std::string("VertexTool")) expected.push_back("SetCursorTool VertexMove");
    // ZoomIn thus gives three entries and VertexTool four. The whole list is compared, so the
    // order counts too.
    expected.insert(expected.end(), {"RefreshMainButtons", "RefreshMainButtons"});
    EXPECT_EQ(main_->calls, expected);
    EXPECT_TRUE(schematic::ExecutedCommands().empty());
  }
}

TEST_F(DispatchTest, the_vertex_tool_arrow_drops_the_vertex_menu_whose_rows_set_the_tool) {
  OpenDiagram();
  ui::ToolbarButton& vertexTool = main_->tbrEditor.Buttons().Item("VertexTool");
  ui::Script().QueuePopupChoice(ui::PopupChoice(std::string("VertexRemove")));
  // Pressing the arrow is a separate event from clicking the button, so the button's own tool is
  // not set.
  main_->tbrEditor.OnDropDownPress(vertexTool);
  const auto point = main_->tbrEditor.DropDownPoint(vertexTool);
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  EXPECT_EQ(ui::Records().popups[0].menu, "EditorVertexToolMenu");
  EXPECT_EQ(ui::Records().popups[0].x, point.first);
  EXPECT_EQ(ui::Records().popups[0].y, point.second);
  // The row's click is the cursor tool's alone: it refreshes by itself.
  EXPECT_EQ(main_->calls,
            (std::vector<std::string>{"SetCursorTool VertexRemove", "RefreshMainButtons"}));
}

TEST_F(DispatchTest, the_window_keys_arrange_the_view_windows) {
  // Two views are needed for an arrangement to show. Only the second is checked, since its
  // position differs in each of the three layouts.
  ui::Form first("frmFirstView");
  ui::Form second("frmSecondView");
  for (ui::Form* view : {&first, &second}) {
    view->SetMDIChild(true);
    view->Show();
  }
  // The expected positions come from the main window's inner size, so they hold whatever size the
  // window has.
  const int32_t width = main_->ScaleWidth();
  const int32_t height = main_->ScaleHeight();
  // Vertical tiling puts the second view halfway across, horizontal tiling halfway down, and the
  // cascade moves it 375 units both ways.
  const struct {
    const char* key;
    int32_t left;
    int32_t top;
  } cases[] = {
      {"WindowsTileVertical", width / 2, 0},
      {"WindowsTileHorizontal", 0, height / 2},
      {"WindowsCascade", 375, 375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ClickButton(main_->tbrDiagram, c.key);
    EXPECT_EQ(second.Left(), c.left);
    EXPECT_EQ(second.Top(), c.top);
  }
  EXPECT_EQ(Refreshes(), 3);
  // Both views are local objects, so they are unloaded here while they and the main window still
  // exist.
  first.Unload();
  second.Unload();
}

TEST_F(DispatchTest, layout_apply_runs_the_selected_task_inside_one_operation) {
  OpenDiagram();
  SelectLayoutTask("Tree");
  ClickButton(main_->tbrEditor, "LayoutApply");
  // The operation is closed before the redraw, so the view is drawn from the finished layout.
  EXPECT_EQ(
      schematic::RecordedCalls(),
      (std::vector<std::string>{"IVxDiagram.BeginOperation", "IVxLayoutAlgorithm.Execute Tree",
                                "IVxDiagram.EndOperation", "IVxDiagramView.Redraw 0"}));
  EXPECT_EQ(Refreshes(), 1);
  // The layout is one undoable step; undo and redo redraw the view.
  Forget();
  // Undo is taken from the menu and Redo from the toolbar, which covers both routes to the
  // handlers.
  Click(Source::EditorMenu, "Undo");
  ClickButton(main_->tbrEditor, "Redo");
  // The redraw argument is 1 here but 0 after a layout run.
  EXPECT_EQ(schematic::RecordedCalls(),
            (std::vector<std::string>{"IVxDiagram.Undo", "IVxDiagramView.Redraw 1",
                                      "IVxDiagram.Redo", "IVxDiagramView.Redraw 1"}));
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  EXPECT_EQ(Refreshes(), 2);
}

TEST_F(DispatchTest, a_failing_layout_run_still_ends_its_operation) {
  OpenDiagram();
  SelectLayoutTask("Tree");
  com::testing::FailCall("IVxLayoutAlgorithm.Execute", E_FAIL, 1, 1, "The tree has a cycle.");
  ClickButton(main_->tbrEditor, "LayoutApply");
  // The failed Execute leaves no entry of its own. EndOperation still follows BeginOperation, and
  // the redraw is skipped.
  EXPECT_EQ(schematic::RecordedCalls(),
            (std::vector<std::string>{"IVxDiagram.BeginOperation", "IVxDiagram.EndOperation"}));
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
            "Error executing command with key 'LayoutApply'\r\n\r\nThe tree has a cycle.");
  EXPECT_EQ(Refreshes(), 1);
  // No operation stays open: the next run is an undoable step of its own.
  Forget();
  // The failure above hit one call only, so this run succeeds and Undo has a complete operation to
  // take back.
  ClickButton(main_->tbrEditor, "LayoutApply");
  Click(Source::EditorMenu, "Undo");
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(DispatchTest, layout_keys_without_a_known_selected_task_only_refresh) {
  OpenDiagram();
  for (const char* task : {"", "Radial"}) {
    SCOPED_TRACE(task);
    Forget();
    // Skipped for an empty task, so a round can also run with no selection made at all.
    if (*task != '\0') SelectLayoutTask(task);
    ClickButton(main_->tbrEditor, "LayoutApply");
    ClickButton(main_->tbrEditor, "LayoutEditParams");
    EXPECT_TRUE(schematic::RecordedCalls().empty());
    EXPECT_TRUE(ui::Records().editors.empty());
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
    // One refresh for each of the two buttons, although neither found a task to work on.
    EXPECT_EQ(Refreshes(), 2);
  }
}

TEST_F(DispatchTest, layout_edit_params_hands_the_task_to_the_parameter_editor) {
  OpenDiagram();
  SelectLayoutTask("Tree");
  // Opens the editor for the selected task; one editor record and one refresh are all the click
  // may leave.
  ClickButton(main_->tbrEditor, "LayoutEditParams");
  ASSERT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(ui::Records().editors[0].editor, "AlgorithmEditor");
  EXPECT_EQ(Refreshes(), 1);
}

TEST_F(DispatchTest, undo_redo_and_layout_without_an_active_view_report_the_failure) {
  // A project is open but has no diagram view, and that is reported as a failure. With no project
  // at all the same keys stay silent, as the next test shows.
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  SelectLayoutTask("Tree");
  Click(Source::EditorMenu, "Undo");
  ClickButton(main_->tbrEditor, "Redo");
  ClickButton(main_->tbrEditor, "LayoutApply");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 3u);
  // Finding the text at position 0 makes this a prefix check. The description after the key is
  // left open.
  EXPECT_EQ(ui::Records().messageBoxes[2].prompt.rfind(
                "Error executing command with key 'LayoutApply'\r\n\r\n", 0),
            0u);
  EXPECT_EQ(Refreshes(), 3);
}

TEST_F(DispatchTest, undo_and_redo_without_an_open_project_only_refresh) {
  Click(Source::EditorMenu, "Undo");
  ClickButton(main_->tbrEditor, "Redo");
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  EXPECT_EQ(Refreshes(), 2);
}

TEST_F(DispatchTest, symbol_size_runs_its_command_then_an_editor_tool_on_the_view_redraws_it) {
  OpenDiagram();
  // The view's name is fetched first because the recorded SetDiagramView call carries it.
  com::ComPtr<IVxDiagramView> view;
  ASSERT_EQ(Start::Program().g_oProject->ActiveDiagramView(view.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr name;
  view->Name(&name);
  ClickButton(main_->tbrEditor, "SymbolSizeIncrease");
  // The command runs first. The editor tool is then given the active view, and the redraw comes
  // last so that it shows the new size.
  EXPECT_EQ(schematic::RecordedCalls(),
            (std::vector<std::string>{"IVxCommand.Execute CommandIncreaseSymbolSize",
                                      "IVxEditorTool.SetDiagramView " + name.str(),
                                      "IVxDiagramView.Redraw 1"}));
  EXPECT_EQ(Refreshes(), 1);
}

TEST_F(DispatchTest, pointing_at_an_item_shows_its_status_text) {
  // The highlight is raised directly, without a click, so the status text changes while no command
  // runs.
  main_->m_mnuEditor->OnItemHighlight(main_->m_mnuEditor->IndexForKey("Undo"), true, false);
  EXPECT_EQ(Message(), "Undo the last schematic action");
  main_->m_mnuDiagram->OnItemHighlight(main_->m_mnuDiagram->IndexForKey("Copy"), true, false);
  EXPECT_EQ(Message(), "Copy the active diagram view to the Windows clipboard");
  // Toolbar buttons show their text on hover instead, and the assertion makes sure the hover was
  // accepted before the message is read.
  ASSERT_TRUE(main_->tbrDiagram.UserHover(main_->tbrDiagram.Buttons().Item("WindowsCascade")));
  EXPECT_EQ(Message(), "Arrange diagram views as overlapping tiled windows");
  ASSERT_TRUE(main_->tbrEditor.UserHover(main_->tbrEditor.Buttons().Item("SymbolSizeIncrease")));
  EXPECT_EQ(Message(), "Increase the size of all or a selected set of symbols");
  // The element type is written out so that the label and the box are both held as base control
  // pointers.
  for (ui::Control* box :
       std::initializer_list<ui::Control*>{&main_->lblLayoutTask, &main_->picLayoutTask}) {
    // Both controls show the same text, so the panel is emptied first; otherwise the second round
    // would pass on what the first had left.
    main_->sbStatusBar.PanelList().Item("Message").SetText("");
    box->OnMouseMove(0, 0, 10, 10);  // the label is disabled: raised as the box passes it on
    EXPECT_EQ(Message(), "Select a layout task");
  }
  // Pointing only informs: none of the moves above may refresh the button states.
  EXPECT_EQ(Refreshes(), 0);
}

}  // namespace
}  // namespace designer::testing
