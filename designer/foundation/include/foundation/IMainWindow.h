// IMainWindow: the main window as the rest of the designer reaches it through
// Start::Program().g_frmMain: the refreshes that the project's changes call for, its status bar and
// its placement. frmMain is its one implementation.
#pragma once

#include <string>

namespace ui {
class Form;
class StatusBar;
}  // namespace ui

namespace designer {

class IMainWindow {
 public:
  virtual ~IMainWindow() = default;

  virtual ui::Form& Window() = 0;
  virtual ui::StatusBar& MainStatusBar() = 0;
  virtual void RefreshMainButtons() = 0;
  virtual void RefreshCmbAlgo() = 0;
  virtual void SetCursorTool(const std::string& key) = 0;
  virtual void SetInitialLayoutTask() = 0;
  virtual void RestoreWindowPlacement() = 0;
};

}  // namespace designer
