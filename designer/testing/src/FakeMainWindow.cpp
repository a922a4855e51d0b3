#include "testing/FakeMainWindow.h"

namespace designer::testing {

// The lower folders write the status line only: the one panel they name.
FakeMainWindow::FakeMainWindow() : ui::Form("frmMain") {
  sbStatusBar.PanelList().Add(0, "Message");
}

std::string FakeMainWindow::Status() {
  return sbStatusBar.PanelList().Item("Message").Text();
}

}  // namespace designer::testing
