/*
 * Tests SetCursorTool of the main window: the command it runs, the button or vertex row it marks,
 * the cursor it gives to view windows and the status message it shows. The fixture opens a diagram
 * first, which already selects a tool, so tests start from "SelectElements". They then set tools
 * by key and read the results from the toolbars, the vertex menu, the view windows and the command
 * log. Failures are injected at two points, creating a command and executing it, because the tool
 * is still marked after the first but given up after the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectWindowTest.h"
#include "com/FailureInjection.h"
#include "mainwin/VXO.h"
#include "mainwin/frmVXView.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace designer {
namespace {

class CursorToolsTest : public testing::ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    OpenDiagram();
  }
  // Enters a window in the application object's list directly, without loading or showing it; the
  // tests read only its cursor properties. The entry and the caller share the window.
  std::shared_ptr<frmVXView> AddViewWindow(const std::string& key) {
    auto window = std::make_shared<frmVXView>();
    ApplicationObject()->mcolViews.Insert(0, key, std::make_unique<ViewWindowEntry>(window));
    return window;
  }
  // The text SetCursorTool leaves in the status bar, either the command's status or an error text.
  std::string Message() { return main_->sbStatusBar.PanelList().Item("Message").Text(); }
  // The keys of every pressed tool button of both toolbars and of every ticked vertex row.
  std::vector<std::string> Marked() {
    // The order is fixed: diagram toolbar, editor toolbar, then menu rows. Expected lists depend
    // on it, so a vertex tool gives the button before the row, as in "VertexTool", "VertexRemove".
    std::vector<std::string> marked;
    for (ui::Toolbar* toolbar : {&main_->tbrDiagram, &main_->tbrEditor}) {
      for (const auto& button : toolbar->Buttons()) {
        // The button with the editor band's key can be checked without being a cursor tool, so it
        // is left out.
        if (button->Checked() && button->Key() != frmMain::kEditorBand) {
          marked.push_back(button->Key());
        }
      }
    }
    ui::PopupMenu& menu = *main_->m_mnuEditorVertexTool;
    // Menu rows count from 1, up to and including Count.
    for (int32_t i = 1; i <= menu.Count(); ++i) {
      if (menu.Checked(i)) marked.push_back(menu.ItemKey(i));
    }
    return marked;
  }
};

TEST_F(CursorToolsTest, a_tool_runs_its_command_marks_its_button_and_gives_the_windows_its_cursor) {
  auto first = AddViewWindow("view-1");
  auto second = AddViewWindow("view-2");
  schematic::CommandAnswers answers;
  answers.statusText = "Zoom in by clicking";
  schematic::ScriptCommand("CommandSetZoomInMode", answers);
  // Starting from another tool makes the first pass a real change. The second pass names the same
  // tool in lower case and must run the command again all the same.
  main_->SetCursorTool("SelectEdit");
  for (const char* key : {"ZoomIn", "zoomin"}) {
    SCOPED_TRACE(key);
    // Drops what was recorded so far, so the single command and single refresh expected below
    // belong to this one call.
    Forget();
    main_->SetCursorTool(key);
    EXPECT_EQ(Marked(), std::vector<std::string>{"ZoomIn"});
    for (auto* window : {first.get(), second.get()}) {
      EXPECT_EQ(window->MouseIcon(), "ZOOMIN");
      EXPECT_EQ(window->MousePointer(), 99);
    }
    EXPECT_EQ(Message(), "Zoom in by clicking");
    EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandSetZoomInMode"});
    // The tool is kept in the spelling it was given, though the marked button has its own key.
    EXPECT_EQ(main_->CursorTool(), key);
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
  }
}

TEST_F(CursorToolsTest, at_most_one_button_and_one_vertex_row_are_ever_marked) {
  // The steps build on each other, so each list also shows that the previous marks are gone.
  // "VertexTool" near the end marks "VertexAdd" because that was the last vertex row used, even
  // with "ZoomOut" chosen in between.
  const std::vector<std::pair<const char*, std::vector<std::string>>> steps = {
      {"ZoomIn", {"ZoomIn"}},
      {"VertexRemove", {"VertexTool", "VertexRemove"}},
      {"Pan", {"Pan"}},
      {"SelectElements", {"SelectElements"}},
      {"VertexMove", {"VertexTool", "VertexMove"}},
      {"VertexAdd", {"VertexTool", "VertexAdd"}},
      {"ZoomOut", {"ZoomOut"}},
      {"VertexTool", {"VertexTool", "VertexAdd"}},
      {"SelectEdit", {"SelectEdit"}},
      {"Reset", {}},
  };
  for (const auto& [key, marked] : steps) {
    SCOPED_TRACE(key);
    main_->SetCursorTool(key);
    EXPECT_EQ(Marked(), marked);
  }
}

TEST_F(CursorToolsTest, a_vertex_tool_gives_the_vertex_button_its_row_which_the_button_runs_then) {
  main_->SetCursorTool("VertexTool");
  // Before any vertex row has been chosen, the button runs the move command; after "VertexAdd" the
  // same key runs the add command.
  EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandSetMoveLinkPointMode"});
  main_->SetCursorTool("VertexAdd");
  const ui::ToolbarButton& button = main_->tbrEditor.Buttons().Item("VertexTool");
  // The button's image index counts from 0 and the list's keys from 1, so index 4 is looked up as
  // 5.
  EXPECT_EQ(main_->ils16.KeyOfIndex(button.ImageIndex() + 1), "VertexAdd");
  EXPECT_EQ(button.ToolTipText(), "&Add Vertex");
  EXPECT_EQ(button.Description(), "Add a vertex on a link by clicking along the link");
  Forget();
  main_->SetCursorTool("VertexTool");
  EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandSetAddLinkPointMode"});
  // The current tool is the row that ran, not the button that was asked for.
  EXPECT_EQ(main_->CursorTool(), "VertexAdd");
}

TEST_F(CursorToolsTest, reset_takes_the_marks_away_and_keeps_the_tool_and_the_cursors) {
  auto window = AddViewWindow("view-1");
  main_->SetCursorTool("Reset");  // the opened diagram chose "SelectElements"
  Forget();
  // A leftover text makes the next check meaningful: the message is empty only if the reset clears
  // it.
  main_->sbStatusBar.PanelList().Item("Message").SetText("busy");
  main_->SetCursorTool("Reset");
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Refreshes(), 0);
  EXPECT_EQ(main_->CursorTool(), "SelectElements");

  // The same holds after a tool chosen by hand: the reset removes the mark but runs no command,
  // and "Pan" stays the current tool with its cursor.
  main_->SetCursorTool("Pan");
  Forget();
  main_->SetCursorTool("Reset");
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(main_->CursorTool(), "Pan");
  EXPECT_EQ(window->MouseIcon(), "PAN");
  EXPECT_EQ(Refreshes(), 0);
  EXPECT_TRUE(schematic::ExecutedCommands().empty());
}

TEST_F(CursorToolsTest, without_windows_or_a_command_the_tool_is_still_marked) {
  main_->SetCursorTool("Pan");
  EXPECT_EQ(schematic::ExecutedCommands(), std::vector<std::string>{"CommandSetPanMode"});
  EXPECT_EQ(Marked(), std::vector<std::string>{"Pan"});

  auto window = AddViewWindow("view-1");
  com::testing::FailCreation(schematic::kClsidVxCommand, E_OUTOFMEMORY);
  // The injected failure affects only new objects; a command already cached could still run, so
  // the cache is renewed after the failure is set.
  main_->RefreshMainButtons();  // a cache that can make nothing
  Forget();
  main_->SetCursorTool("ZoomOut");
  com::testing::FailCreation(schematic::kClsidVxCommand, S_OK);
  EXPECT_TRUE(schematic::ExecutedCommands().empty());
  // With no command object, the message is the error text from the wrapper's status method, and no
  // message box appears.
  EXPECT_EQ(Message().rfind("(GetCommandStatus) ", 0), 0u) << Message();
  EXPECT_EQ(Marked(), std::vector<std::string>{"ZoomOut"});
  EXPECT_EQ(window->MouseIcon(), "ZOOMOUT");
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(CursorToolsTest, a_failing_tool_is_reported_and_the_previous_one_comes_back) {
  auto window = AddViewWindow("view-1");
  main_->SetCursorTool("Pan");
  // Only the zoom-out command fails, so going back to "Pan" can succeed and restores its mark, its
  // key and the windows' cursor.
  com::testing::FailCall("IVxCommand.Execute CommandSetZoomOutMode", E_FAIL, 1, 1,
                         "The view is busy.");
  Forget();
  main_->SetCursorTool("ZoomOut");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
  EXPECT_EQ(box.prompt, "Error executing command with key 'ZoomOut'\r\n\r\nThe view is busy.");
  EXPECT_EQ(box.title, "frmMain.SetCursorTool");
  EXPECT_EQ(box.icon, ui::vbExclamation);
  EXPECT_EQ(Marked(), std::vector<std::string>{"Pan"});
  EXPECT_EQ(main_->CursorTool(), "Pan");
  EXPECT_EQ(window->MouseIcon(), "PAN");
}

TEST_F(CursorToolsTest, the_fallback_is_select_elements_and_a_failing_fallback_ends_the_series) {
  // No tool has been set since the diagram was opened, so the one to return to is
  // "SelectElements".
  com::testing::FailCall("IVxCommand.Execute CommandSetZoomOutMode", E_FAIL, 1, 1, "busy");
  main_->SetCursorTool("ZoomOut");
  EXPECT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(main_->CursorTool(), "SelectElements");
  EXPECT_EQ(Marked(), std::vector<std::string>{"SelectElements"});

  Forget();
  // Now the requested tool and its fallback run the same failing command. Each attempt reports
  // once, which gives two boxes, and the series stops there instead of falling back to itself
  // again.
  com::testing::FailCall("IVxCommand.Execute CommandSetSelectMode", E_FAIL, 1, 100, "busy");
  main_->SetCursorTool("selectelements");
  com::testing::ClearFailures();
  EXPECT_EQ(ui::Records().messageBoxes.size(), 2u);
  EXPECT_EQ(main_->CursorTool(), "SelectElements");
}

}  // namespace
}  // namespace designer
