// InfoProject: the rows' in-place editors and the "..." button: the font dialog on Text Font,
// the folder browser on the three path rows.
#include <string>

#include "PanelCalls.h"
#include "foundation/mdlBrowseForFolder.h"
#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "panels/InfoProject.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"

namespace designer {
namespace {

// The desktop, the browser's root.
constexpr int32_t kFolderBrowserDesktop = 0;

}  // namespace

ui::Control* InfoProject::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (!IsRowEditable(panels::Present(cm.Grid()).TextMatrix(rowSel, 0))) return nullptr;
  return cm.SetEdtControl(rowSel);
}

ui::Control* InfoProject::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

void InfoProject::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  const VXConst& labels = Labels();
  if (label == labels.TextFont()) {
    cm.EditFont();
  } else if (label == labels.BackupPath() || label == labels.SymbolPath() ||
             label == labels.FolderPath()) {
    ChooseFolder(rowSel, label);
  }
}

void InfoProject::ChooseFolder(int32_t row, const std::string& label) {
  ControlManager& cm = Cm();
  ui::Form& form = panels::Present(cm.CurrentForm());
  std::string folder;
  // The browser is modal and never fails: the form is enabled and focused again however it ends.
  form.SetEnabled(false);
  const int32_t chosen =
      mdlBrowseForFolder::BrowseForFolder(folder, kFolderBrowserDesktop, "\r" + label, 0, 0);
  form.SetEnabled(true);
  form.SetFocus();
  // A virtual item (the computer itself) has no path: storing "" would empty the cell while
  // the parameter keeps its path.
  if (chosen == 0 || folder.empty()) return;

  const std::string relative = MakeRelativePath(folder);
  panels::Present(cm.TxtAscii()).SetText(relative);
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, relative);
  // Saved directly, not through a commit: marked modified here, or the Save command would stay
  // disabled and closing would lose the path unasked.
  if (SaveRow()) cm.SetModified(true);
}

}  // namespace designer
