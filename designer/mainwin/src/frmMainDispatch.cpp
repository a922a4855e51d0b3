// frmMain: the Click handlers of the popup menus and the toolbars, and the status texts shown
// while the user points at an item.
#include "foundation/StringService.h"
#include "mainwin/frmMain.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// "Error executing command with key '#1'||#2".
constexpr LONG kCommandFailedId = 15011;
// The one handler whose failures carry its own title.
constexpr const char* kDiagramMenuTitle = "frmMain.m_mnuDiagram_Click";

// Compared with the case as written here. VertexTool stands for whichever vertex tool the button
// shows, and SetCursorTool resolves it.
constexpr const char* kCursorToolKeys[] = {"ZoomIn",         "ZoomOut",    "Pan",
                                           "SelectElements", "SelectEdit", "VertexTool",
                                           "VertexAdd",      "VertexMove", "VertexRemove"};

bool IsCursorToolKey(const std::string& key) {
  for (const char* tool : kCursorToolKeys) {
    if (key == tool) return true;
  }
  return false;
}

// The arrangement of the frame's child windows a window key asks for, or -1.
int16_t ArrangementOf(const std::string& key) {
  if (key == "WindowsCascade") return ui::vbCascade;
  if (key == "WindowsTileHorizontal") return ui::vbTileHorizontal;
  if (key == "WindowsTileVertical") return ui::vbTileVertical;
  return -1;
}

}  // namespace

// Puts the key in place of #1 and the description in place of #2. The key is empty when the
// failure came before the handler had read it.
void frmMain::ShowCommandFailure(const std::string& key, const std::string& description,
                                 const std::string& title) {
  const std::string text = ResolveResString(
      kCommandFailedId,
      {com::Variant("#1"), com::Variant(key), com::Variant("#2"), com::Variant(description)});
  ui::MsgBox(text, ui::vbExclamation, title);
}

// Binds the three toolbars to this window's handlers. Pointing at a button puts its description in
// the status bar, and only the Editor toolbar reacts to a drop-down arrow.
void frmMain::BindToolbarEvents() {
  tbrFile.OnButtonClick = [this](ui::ToolbarButton& button) { tbrFile_ButtonClick(button); };
  tbrDiagram.OnButtonClick = [this](ui::ToolbarButton& button) { tbrDiagram_ButtonClick(button); };
  tbrEditor.OnButtonClick = [this](ui::ToolbarButton& button) { tbrEditor_ButtonClick(button); };
  tbrEditor.OnDropDownPress = [this](ui::ToolbarButton& button) {
    tbrEditor_ButtonDropDown(button);
  };
  for (ui::Toolbar* toolbar : {&tbrFile, &tbrDiagram, &tbrEditor}) {
    toolbar->OnButtonHighlight = [this](ui::ToolbarButton& button) {
      ShowMessage(button.Description());
    };
  }
  // The label and the picture box belong to the LayoutTask button, which hosts the box, so the
  // pointer moving over either shows that button's description.
  const auto layoutTaskDescription = [this](int16_t, int16_t, int32_t, int32_t) {
    ShowMessage(tbrEditor.Buttons().Item("LayoutTask").Description());
  };
  lblLayoutTask.OnMouseMove = layoutTaskDescription;
  picLayoutTask.OnMouseMove = layoutTaskDescription;
}

// The four menus must have been built before this runs, as each is dereferenced here. The handlers
// hang on the menu objects, so a menu built anew has to be bound again.
void frmMain::BindMenuEvents() {
  m_mnuFile->OnItemClick = [this](int32_t index) { m_mnuFile_Click(index); };
  m_mnuDiagram->OnItemClick = [this](int32_t index) { m_mnuDiagram_Click(index); };
  m_mnuEditor->OnItemClick = [this](int32_t index) { m_mnuEditor_Click(index); };
  m_mnuEditorVertexTool->OnItemClick = [this](int32_t index) {
    m_mnuEditorVertexTool_Click(index);
  };
  for (ui::PopupMenu* menu :
       {m_mnuFile.get(), m_mnuDiagram.get(), m_mnuEditor.get(), m_mnuEditorVertexTool.get()}) {
    // The menu pointer is captured by value, because the loop variable is gone by the time the
    // handler runs.
    menu->OnItemHighlight = [this, menu](int32_t index, bool, bool) {
      ShowMessage(menu->ItemStatusText(index));
    };
  }
}

void frmMain::ShowMessage(const std::string& text) {
  sbStatusBar.PanelList().Item("Message").SetText(text);
}

// Runs a click handler, reports its failure and then refreshes the buttons. The handler fills in
// the key as soon as it knows it, so that the failure message can name it, and returns whether a
// refresh is needed.
void frmMain::DispatchClick(const std::string& title,
                            const std::function<bool(std::string& key)>& serve) {
  std::string key;
  // Starts as true so that a failed handler is still followed by a refresh: when serve throws, its
  // result is never assigned, and the command may have changed something before it failed.
  bool refresh = true;
  try {
    refresh = serve(key);
  } catch (const std::exception& failure) {
    ShowCommandFailure(key, failure.what(), title);
  }
  if (refresh) RefreshMainButtons();
}

void frmMain::DropMenuDown(ui::Toolbar& toolbar, ui::ToolbarButton& button, ui::PopupMenu& menu) {
  const auto [x, y] = toolbar.DropDownPoint(button);
  menu.ShowPopupMenu(x, y);
}

void frmMain::m_mnuFile_Click(int32_t index) {
  DispatchClick(ui::App().Title(), [&](std::string& key) {
    key = m_mnuFile->ItemKey(index);
    return ServeFileKey(key);
  });
}

void frmMain::m_mnuDiagram_Click(int32_t index) {
  DispatchClick(kDiagramMenuTitle, [&](std::string& key) {
    key = m_mnuDiagram->ItemKey(index);
    if (key == kEditorBand) {
      // Asks for the opposite of the row's present tick, so the row acts as a toggle.
      ShowToolbarBand(kEditorBand, !m_mnuDiagram->Checked(key));
      return true;
    }
    // A row without item data runs nothing and returns false, which also skips the refresh.
    return ExecuteItemData(m_mnuDiagram->ItemDataForKey(key));
  });
}

void frmMain::m_mnuEditor_Click(int32_t index) {
  DispatchClick(ui::App().Title(), [&](std::string& key) {
    key = m_mnuEditor->ItemKey(index);
    if (key == "Undo" || key == "Redo") {
      UndoOrRedo(key);
      return true;
    }
    return ExecuteItemData(m_mnuEditor->ItemDataForKey(key));
  });
}

// Goes without DispatchClick because SetCursorTool reports a failing tool and refreshes the
// buttons itself.
void frmMain::m_mnuEditorVertexTool_Click(int32_t index) {
  SetCursorTool(m_mnuEditorVertexTool->ItemKey(index));
}

// Apart from FileMenu, a button raises the click of the File menu row with the same key, so both
// ways in are served by the same code.
void frmMain::tbrFile_ButtonClick(ui::ToolbarButton& button) {
  if (button.Key() == "FileMenu") {
    DropMenuDown(tbrFile, button, *m_mnuFile);
  } else {
    m_mnuFile->RaiseClick(button.Key());
  }
}

// The keys this window serves itself are tested first; any other button runs the command in its
// item data. A failing cursor tool is reported inside SetCursorTool and does not reach
// DispatchClick.
void frmMain::tbrDiagram_ButtonClick(ui::ToolbarButton& button) {
  DispatchClick(ui::App().Title(), [&](std::string& key) {
    key = button.Key();
    if (key == "DiagramMenu") {
      DropMenuDown(tbrDiagram, button, *m_mnuDiagram);
    } else if (IsCursorToolKey(key)) {
      SetCursorTool(key);
    } else if (const int16_t arrangement = ArrangementOf(key); arrangement >= 0) {
      // A key that asks for no arrangement gives -1, so the test above accepts 0 as an
      // arrangement.
      Arrange(arrangement);
    } else {
      return ExecuteItemData(button.ItemData());
    }
    return true;
  });
}

// Works like the Diagram toolbar's handler, with undo, redo, the layout task and the symbol size
// served here as well. Those branches end in a refresh, while the item data branch decides for
// itself.
void frmMain::tbrEditor_ButtonClick(ui::ToolbarButton& button) {
  DispatchClick(ui::App().Title(), [&](std::string& key) {
    key = button.Key();
    if (key == "EditorMenu") {
      DropMenuDown(tbrEditor, button, *m_mnuEditor);
    } else if (IsCursorToolKey(key)) {
      SetCursorTool(key);
    } else if (key == "Undo" || key == "Redo") {
      UndoOrRedo(key);
    } else if (key == "LayoutApply") {
      ApplyLayout();
    } else if (key == "LayoutEditParams") {
      EditLayoutParameters();
    } else if (key == "SymbolSizeDecrease" || key == "SymbolSizeIncrease") {
      // Gets the item data rather than the key, because the size change is itself a command from
      // the command cache, followed by a redraw of the view.
      ChangeSymbolSize(button.ItemData());
    } else {
      return ExecuteItemData(button.ItemData());
    }
    return true;
  });
}

// The arrow only offers the vertex tools, and nothing changes until a row is clicked. A click on
// the button itself goes to tbrEditor_ButtonClick and takes up the tool it already shows.
void frmMain::tbrEditor_ButtonDropDown(ui::ToolbarButton& button) {
  if (button.Key() == "VertexTool") DropMenuDown(tbrEditor, button, *m_mnuEditorVertexTool);
}

}  // namespace designer
