// InfoElementType: the editor of each row and the row button "...": the pole window on the Flag
// Models tab, the sub symbol window on the Sub Symbols tab, else the dialog of the row's label.
#include <string>

#include "DataSourceListDialog.h"
#include "ElementTypeRows.h"
#include "PanelCalls.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmAssociatedObjectClassName.h"
#include "foundation/DatasetManager.h"
#include "foundation/IVxObjApp.h"
#include "foundation/Start.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoElementType.h"
#include "panels/frmVXPole.h"
#include "panels/frmVXSubElement.h"
#include "schematic/DatasetInterfaces.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"

namespace designer {

// Returns the control that edits the row in place, or null when there is none. The sub symbol and
// flag model tabs always give null: their rows are edited in a window opened by the row button, so
// only buttons are moved there.
ui::Control* InfoElementType::SetEdtControl(int32_t row) {
  // Laying out the grid moves its current cell; that is no user entering a row.
  if (displaying_) return nullptr;
  ControlManager& cm = Controller();
  const ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  const std::string tabKey = SelectedTabKey();
  if (tabKey == labels.SubElement()) {
    // An empty grid has no row to place the buttons on.
    if (grid.Rows() > 0) {
      cm.MoveBtnEdt();
      cm.MoveBtnExt();
      panels::Present(cm.BtnExt()).SetToolTipText(labels.EditCurrentCommand());
    }
    return nullptr;
  }
  if (tabKey == labels.FlagModels()) {
    if (grid.Rows() > 0) cm.MoveBtnExt();
    return nullptr;
  }
  // Column 0 holds the row's label, which is also the key of the edit policy, so a row the policy
  // locks gets no editor.
  if (!IsRowEditable(grid.TextMatrix(row, 0))) return nullptr;
  return cm.SetEdtControl(row);
}

ui::Control* InfoElementType::GetEdtControl(int32_t row) {
  return Controller().GetEdtControl(row);
}

void InfoElementType::ClickOnExtBtn(int32_t row) {
  ControlManager& cm = Controller();
  const ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  const std::string tabKey = SelectedTabKey();
  // The text is copied before a window opens, because the window can cause the grid to be filled
  // again.
  const std::string label = grid.TextMatrix(row, 0);
  // The two tabs are tested before the row labels because their column 0 holds model or symbol
  // names, and such a name could equal a label.
  if (tabKey == labels.FlagModels()) {
    OpenPoleWindow(label);
  } else if (tabKey == labels.SubElement()) {
    OpenSubSymbolWindow(row);
  } else if (label == labels.DataSource()) {
    panels::EditDataSourceOfList(*host_);
  } else if (label == labels.Query()) {
    PlexisUtil::EditQuery(elementType_.Get(), "", "", true, cm.CurrentForm());
  } else if (label == labels.ID()) {
    PlexisUtil::EditIdentifier(elementType_.Get(), "", "", true, cm.CurrentForm());
  } else if (label == labels.AssociatedObjectClassName()) {
    EditAssociatedObjectClass(row);
  } else if (label == labels.TextFont()) {
    cm.EditFont();
  }
  // Reached after each branch, even for a label without a dialog. The windows opened here are
  // modal, so they have closed by then.
  host_->Refresh(std::string());
}

// The window is a shared default instance: it is set up by Init, shown until the user closes it,
// then discarded so that the next opening starts with a new one. It also receives this panel.
void InfoElementType::OpenPoleWindow(const std::string& modelName) {
  auto& window = ui::App().DefaultInstance<frmVXPole>();
  window.Init(elementType_, modelName, this);
  window.Show(ui::vbModal, Controller().CurrentForm());
  ui::App().DiscardDefaultInstance<frmVXPole>();
}

void InfoElementType::OpenSubSymbolWindow(int32_t row) {
  ui::HFlexGrid& grid = panels::Present(Controller().Grid());
  auto& window = ui::App().DefaultInstance<frmVXSubElement>();
  // The window is told through kForElementType what kind of object it gets, since the object
  // itself is passed as a plain IUnknown. All of this must be set before Show, which returns only
  // on closing.
  window.SetObjet(com::ComPtr<IUnknown>(elementType_));
  window.SetCurInfo(this);
  window.SetForW(frmVXSubElement::kForElementType);
  window.SetSymbName(grid.TextMatrix(grid.RowSel(), 0));
  window.Show(ui::vbModal);
  ui::App().DiscardDefaultInstance<frmVXSubElement>();

  // The window already stored and redisplayed the panel when it unloaded.
  Save();
  // Filling the grid again moves its current cell, so the row, the focus and the scroll position
  // are put back to where the user was working.
  grid.SetRow(row);
  grid.SetFocus();
  grid.SetTopRow(row);
}

// The element class is looked up in the schematic dataset by the type's name. When there is none,
// the method returns without opening the dialog, marking the project as changed or drawing the
// panel again.
void InfoElementType::EditAssociatedObjectClass(int32_t row) {
  ControlManager& cm = Controller();
  const com::ComPtr<IVxDatasetIdentity> dataset =
      panels::Present(Start::Program().g_oSchematicObjectMgr.get()).SchematicDataset();
  const auto schematicDataset =
      panels::ViewedAs<IVxSchematicDataset>(panels::Present(dataset.Get()));
  auto elementClass = ElementTypePanel::Fetched<IVxElementClass>([&](IVxElementClass** found) {
    return schematicDataset->GetElementClass(panels::NameOf(Type()), found);
  });
  if (!elementClass) return;

  auto& dialog = ui::App().DefaultInstance<frmAssociatedObjectClassName>();
  dialog.SetElementClass(elementClass);
  dialog.SetElementType(elementType_);
  dialog.SetAssociateObjectClassIDName(panels::Present(cm.Grid()).TextMatrix(row, 1));
  dialog.Show(ui::vbModal);
  ui::App().DiscardDefaultInstance<frmAssociatedObjectClassName>();
  // The dialog tells nothing: whatever the user chose, the project counts as changed.
  panels::Present(cm.VxVxo().get()).SetModified(true);
  // Fills the current tab again to show the new value; the tabs themselves are not rebuilt.
  Display();
}

}  // namespace designer
