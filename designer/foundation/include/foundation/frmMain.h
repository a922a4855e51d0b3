// frmMain: the main window, shown once start-up has succeeded. Its unloading runs the
// program's shutdown. This window carries what start-up, shutdown and the status line need:
// its caption, the status bar and the renewal of the command cache.
#pragma once

#include "ui/Form.h"
#include "ui/StatusBar.h"

namespace designer {

class frmMain : public ui::Form {
 public:
  frmMain();

  // Renews the command cache and the state of every command.
  void RefreshMainButtons();

  ui::StatusBar sbStatusBar{*this, "sbStatusBar"};

 private:
  void Form_Load();
  void Form_Unload();
};

}  // namespace designer
