// frmMain: the designer's main window, a multiple-document frame without a menu bar. Its
// commands live in four popup menus and three toolbars, the toolbars in the bands of a rebar
// inside a holder docked at the top, and a status bar is docked at the bottom. Load restores
// the placement and builds the menus, toolbars and rebar once; unloading stores the placement
// and runs the program's shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "foundation/IMainWindow.h"
#include "mainwin/CommandItems.h"
#include "mainwin/CommandStateRules.h"
#include "schematic/LayoutInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/ImageList.h"
#include "ui/MDIForm.h"
#include "ui/PictureBox.h"
#include "ui/PopupMenu.h"
#include "ui/Rebar.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"

namespace designer {

class frmMain : public ui::MDIForm, public IMainWindow {
 public:
  // The bands of the rebar, one per toolbar.
  static constexpr const char* kFileBand = "FileToolbar";
  static constexpr const char* kDiagramBand = "DiagramToolbar";
  static constexpr const char* kEditorBand = "EditorToolbar";

  frmMain();

  // IMainWindow
  ui::Form& Window() override { return *this; }
  ui::StatusBar& MainStatusBar() override { return sbStatusBar; }

  // Renews the command cache, then sets the enabled state of every menu item and toolbar
  // button, and the Legend button's checked state, from the project; each item alone skips
  // its own failures, and nothing is reported.
  void RefreshMainButtons() override;
  // Makes the cursor tool of that key (ignoring case) current: runs its command, marks its
  // button (and vertex row), gives the view windows its cursor, then refreshes the command
  // states. "Reset" only takes the marks away and empties "Message". A failure is shown and
  // the previous tool made current again.
  void SetCursorTool(const std::string& key) override;
  // The key of the current tool as it was given; empty until the first tool is set.
  const std::string& CursorTool() const { return m_sCursorTool; }
  // Fills the layout-task list with the open project's algorithms and shows it in the Editor
  // toolbar; without an open project clears and disables it. Failures reach the caller.
  void RefreshCmbAlgo() override;
  // Selects the default layout algorithm in the layout-task list again; a failure is shown.
  void SetInitialLayoutTask() override;
  // The layout algorithm selected in the layout-task list, or none (no project object, no
  // selection, or a name no algorithm of the project has). Failures reach the caller.
  com::ComPtr<IVxLayoutAlgorithm> GetSelectedLayoutAlgorithm();

  // Puts `path` (or, when empty, the project's current path again) as the project's path, lets
  // the dataset manager browse for a dataset and open it, then refreshes the command states.
  // Failures reach the caller before the refresh.
  void OpenProject(const std::string& path);
  // Shows the project editor modally over the main window.
  void ShowProjectEditor();
  // The message of a failed command: "Error executing command with key '<key>'", a blank line
  // and the description, with the exclamation icon under `title`.
  static void ShowCommandFailure(const std::string& key, const std::string& description,
                                 const std::string& title);

  // Moves the window to the stored placement, or the default one, and sets the stored state.
  // Failures reach the caller.
  void RestoreWindowPlacement() override;
  // Builds the four menus, the three toolbars and the rebar's bands; called once by Load.
  void BuildMenusAndToolbars();
  // Hides the open and close commands (the dataset came from the command line).
  void HideProjectCommands();
  // Lays out a label and a combo side by side in the combo's picture box and sizes the box
  // to them; the combo is as wide as its widest entry (+ 30 pixels), or keeps its width.
  void SizeComboDropDown(ui::TextBox& label, ui::ComboBox& combo);
  // Shows or hides a band and keeps the tick of its toggle row in step; another key than the
  // three bands' does nothing.
  void ShowToolbarBand(const std::string& key, bool visible);

  ui::ImageList ils16{*this, "ils16"};
  ui::Timer tmrWinStateResizer{*this, "tmrWinStateResizer"};
  ui::Timer tmrResetMousePointer{*this, "tmrResetMousePointer"};
  ui::Timer tmrLaunchEditor{*this, "tmrLaunchEditor"};
  ui::PictureBox picToolbarHolder{*this, "picToolbarHolder"};
  ui::Toolbar tbrFile{picToolbarHolder, "tbrFile"};
  ui::Toolbar tbrDiagram{picToolbarHolder, "tbrDiagram"};
  ui::Toolbar tbrEditor{picToolbarHolder, "tbrEditor"};
  ui::Rebar cReBar{picToolbarHolder, "cReBar"};
  ui::PictureBox picLayoutTask{picToolbarHolder, "picLayoutTask"};
  ui::TextBox lblLayoutTask{picLayoutTask, "lblLayoutTask"};
  ui::ComboBox cboLayoutTask{picLayoutTask, "cboLayoutTask"};
  ui::StatusBar sbStatusBar{*this, "sbStatusBar"};

  // Built by Load, released by Unload.
  std::unique_ptr<ui::PopupMenu> m_mnuFile;
  std::unique_ptr<ui::PopupMenu> m_mnuDiagram;
  std::unique_ptr<ui::PopupMenu> m_mnuEditor;
  std::unique_ptr<ui::PopupMenu> m_mnuEditorVertexTool;

 private:
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void tmrLaunchEditor_Timer();
  void tmrResetMousePointer_Timer();
  void tmrWinStateResizer_Timer();
  void cReBar_HeightChanged(int32_t heightPixels);
  void cReBar_ChevronPushed(int32_t bandId, int32_t c1, int32_t c2, int32_t c3, int32_t c4);

  // The menus (frmMainMenus.cpp).
  std::unique_ptr<ui::PopupMenu> BuildFileMenu();
  void BuildHelpMenu(ui::PopupMenu& menu);
  std::unique_ptr<ui::PopupMenu> BuildDiagramMenu();
  std::unique_ptr<ui::PopupMenu> BuildEditorMenu();
  std::unique_ptr<ui::PopupMenu> BuildVertexToolMenu();
  std::unique_ptr<ui::PopupMenu> BuildMenu(std::span<const CommandItems::MenuRow> rows,
                                           const char* menuName);
  void AddMenuRow(ui::PopupMenu& menu, const CommandItems::MenuRow& row, int32_t parent);

  // The dispatch of clicks and highlights (frmMainDispatch.cpp, frmMainDispatchKeys.cpp).
  void BindMenuEvents();
  void BindToolbarEvents();
  // One click: `serve` gets the key into `key` and serves it, answering false when the click
  // ends without a refresh. A failure shows the failed-command message under `title`, then
  // the refresh follows.
  void DispatchClick(const std::string& title, const std::function<bool(std::string& key)>& serve);
  void m_mnuFile_Click(int32_t index);
  void m_mnuDiagram_Click(int32_t index);
  void m_mnuEditor_Click(int32_t index);
  void m_mnuEditorVertexTool_Click(int32_t index);
  void tbrFile_ButtonClick(ui::ToolbarButton& button);
  void tbrDiagram_ButtonClick(ui::ToolbarButton& button);
  void tbrEditor_ButtonClick(ui::ToolbarButton& button);
  void tbrEditor_ButtonDropDown(ui::ToolbarButton& button);
  void ShowMessage(const std::string& text);
  // Shows `menu` at the drop-down point of `button`.
  void DropMenuDown(ui::Toolbar& toolbar, ui::ToolbarButton& button, ui::PopupMenu& menu);
  // The keys served by the main window itself; each answers whether the refresh follows.
  bool ServeFileKey(const std::string& key);
  void ToggleDiagramBand();
  bool OpenWebLink(const std::string& key);
  void ShowHelp();
  void SaveProject();
  void UndoOrRedo(const std::string& key);
  void ApplyLayout();
  void EditLayoutParameters();
  void ChangeSymbolSize(const com::Variant& itemData);
  // Executes the command text an item carries; false (nothing run) when it carries none.
  static bool ExecuteItemData(const com::Variant& itemData);

  // The cursor tools (frmMainCursorTools.cpp). MarkCursorTool runs steps that may fail and
  // answers false when the call ends there; the cursors are given skipping failures.
  bool MarkCursorTool(const std::string& key);
  void MarkVertexTool(const std::string& key);
  void GiveViewsCursor(const std::string& key);
  void ClearCursorToolMarks();

  // The state refresh (frmMainRefresh.cpp). The two members end at their first failure.
  void RefreshUndoRedo();
  void RefreshLayoutButtons();
  ui::PopupMenu* RuleMenu(CommandStateRules::Container container);
  ui::Toolbar* RuleToolbar(CommandStateRules::Container container);

  // The toolbars (frmMainToolbars.cpp).
  void BuildFileToolbar();
  void BuildDiagramToolbar();
  void BuildEditorToolbar();
  void BuildToolbar(ui::Toolbar& toolbar, std::span<const CommandItems::ToolbarItem> items);

  // Position of an image key in ils16 counted from 0; -1 for no key.
  int32_t ImagePosition(const char* imageKey) const;
  // The toolbar that a band holds, or null for another key.
  ui::Toolbar* BandToolbar(const std::string& key);

  int32_t m_lLastWindowState = 0;
  // The pressed tool buttons and the ticked vertex row, 0 for none.
  int32_t m_lDiagramToolButton = 0;
  int32_t m_lEditorToolButton = 0;
  int32_t m_lVertexToolItem = 0;
  std::string m_sCursorTool;
  // Set while a failed tool falls back to the previous one: a second failure ends the series.
  bool cursorToolFallingBack_ = false;
};

}  // namespace designer
