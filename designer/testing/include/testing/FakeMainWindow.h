// FakeMainWindow: the main window as the folders below it reach it: a window with the main
// window's status bar, noting the refreshes and placements asked of it and the status line at
// each refill of the layout tasks.
#pragma once

#include <string>
#include <vector>

#include "foundation/IMainWindow.h"
#include "ui/Form.h"
#include "ui/StatusBar.h"

namespace designer::testing {

class FakeMainWindow : public ui::Form, public IMainWindow {
 public:
  FakeMainWindow();

  ui::Form& Window() override { return *this; }
  ui::StatusBar& MainStatusBar() override { return sbStatusBar; }
  void RefreshMainButtons() override { ++mainButtonRefreshes; }
  void RefreshCmbAlgo() override { statusAtRefreshCmbAlgo.push_back(Status()); }
  void SetCursorTool(const std::string& key) override { cursorTools.push_back(key); }
  void SetInitialLayoutTask() override { ++initialLayoutTasks; }
  void RestoreWindowPlacement() override { ++placementRestores; }

  // The text of the status bar's "Message" panel.
  std::string Status();

  ui::StatusBar sbStatusBar{*this, "sbStatusBar"};
  int mainButtonRefreshes = 0;
  int initialLayoutTasks = 0;
  int placementRestores = 0;
  std::vector<std::string> cursorTools;
  std::vector<std::string> statusAtRefreshCmbAlgo;
};

}  // namespace designer::testing
