/*
 * Puts a text in the main window's "Message" panel and refreshes the bar; without a main window it
 * does nothing.
 */
#include "foundation/PlexisUtilStatus.h"

#include "foundation/Start.h"
#include "foundation/frmMain.h"

namespace designer::PlexisUtil {

void ShowStatusMessage(const std::string& text) {
  frmMain* mainWindow = Start::g_frmMain;
  if (!mainWindow) return;
  mainWindow->sbStatusBar.PanelList().Item("Message").SetText(text);
  mainWindow->sbStatusBar.Refresh();
}

}  // namespace designer::PlexisUtil
