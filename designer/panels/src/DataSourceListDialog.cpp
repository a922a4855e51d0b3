/*
 * Runs the dialog modally on its default instance: everything is set before Show, the result is
 * read before the instance is discarded, and the list gets its focus back last.
 */
#include "DataSourceListDialog.h"

#include "PanelCalls.h"
#include "editors/frmVXDataSource.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"

namespace designer::panels {

void EditDataSourceOfList(IContainer& host) {
  // Held as a shared pointer so that the controller stays alive while the modal dialog runs.
  const std::shared_ptr<ControlManager> cm = host.CtrlManager();
  ControlManager& controller = Present(cm.get());
  ui::ComboBox& list = Present(controller.cmbList());
  com::ComPtr<IVxDataSource> shown;
  com::ThrowIfFailed(Present(controller.VxProject().Get())
                         .GetDataSource(list.Text(), shown.ReleaseAndGetAddressOf()));

  auto& dialog = ui::App().DefaultInstance<frmVXDataSource>();
  dialog.SetDataSource(shown);
  dialog.SetControlManager(cm);
  dialog.SetSelectInTree(false);
  dialog.Show(ui::vbModal, controller.CurrentForm());
  // Cancelling leaves the list's entries and text untouched.
  if (!dialog.Canceled()) {
    controller.InitCmbDataSource(list);
    if (!dialog.DataSourceName().empty()) {
      list.SetText(dialog.DataSourceName());
    } else {
      // Confirmed without a name: the refilled list selects nothing.
      list.SetListIndex(-1);
    }
  }
  ui::App().DiscardDefaultInstance<frmVXDataSource>();
  Present(controller.BtnExt()).SetVisible(true);
  list.SetVisible(true);
  list.SetFocus();
}

}  // namespace designer::panels
