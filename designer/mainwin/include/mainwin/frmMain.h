// frmMain: the main window, shown once start-up has succeeded. Its unloading runs the
// program's shutdown. This window carries what start-up, shutdown, the status line and the
// application object need: its caption, the status bar, the renewal of the command cache, the
// current cursor tool and the layout-task list's refreshes.
#pragma once

#include <string>

#include "ui/Form.h"
#include "ui/StatusBar.h"

namespace designer {

class frmMain : public ui::Form {
 public:
  frmMain();

  // Renews the command cache and the state of every command.
  virtual void RefreshMainButtons();
  // Makes the tool of that key (ignoring case) current; "Reset" leaves none and empties the
  // "Message" panel.
  virtual void SetCursorTool(const std::string& key);
  const std::string& CursorTool() const { return cursorTool_; }
  // Fill the layout-task list and select the project's initial task in it. The list comes
  // with the main window's toolbars; until then there is nothing to fill.
  virtual void RefreshCmbAlgo() {}
  virtual void SetInitialLayoutTask() {}

  ui::StatusBar sbStatusBar{*this, "sbStatusBar"};

 private:
  void Form_Load();
  void Form_Unload();

  std::string cursorTool_;
};

}  // namespace designer
