// InfoElementType: the host's Add Flag Model and Delete buttons.
#include <string>

#include "ElementTypeRows.h"
#include "PanelCalls.h"
#include "dialogs/frmVXAddModel.h"
#include "foundation/IVxObjApp.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoElementType.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"
#include "win/Text.h"

namespace designer {

void InfoElementType::ClickOnFlag() {
  ControlManager& cm = Controller();
  auto& dialog = ui::App().DefaultInstance<frmVXAddModel>();
  dialog.SetGraType(elementType_);
  dialog.Setfwhat(frmVXAddModel::kFlagModelOfElementType);
  dialog.SetProject(cm.VxProject());
  dialog.Show(ui::vbModal, cm.CurrentForm());
  ui::App().DiscardDefaultInstance<frmVXAddModel>();

  // The dialog tells nothing: the tabs are rebuilt when there is a flag model to show.
  if (FlagModelCount() > 0) InitTab(Labels().FlagModels());
  panels::Present(cm.VxVxo().get()).SetModified(true);
  host_->Refresh(std::string());
}

void InfoElementType::ClickOnDelete() {
  const std::string tabKey = SelectedTabKey();
  if (tabKey != Labels().FlagModels()) return;
  ControlManager& cm = Controller();
  const ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const std::string name = grid.TextMatrix(grid.RowSel(), 0);
  auto model = ElementTypePanel::Fetched<IVxFlagModel>(
      [&](IVxFlagModel** found) { return Type().GetFlagModel(name, found); });
  // A model that went since the tab was shown has nothing left to delete: the tabs show the
  // flag models there are now.
  if (model) {
    const std::string modelName = panels::NameOf(*model.Get());
    auto properties = ElementTypePanel::Fetched<IVxPropertyList>(
        [&](IVxPropertyList** list) { return Type().Properties(list); });
    const LONG count = panels::CountOf(panels::Present(properties.Get()));
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxProperty> property;
      com::ThrowIfFailed(properties->Item(i, property.ReleaseAndGetAddressOf()));
      IVxProperty& shown = panels::Present(property.Get());
      auto shownModel = ElementTypePanel::Fetched<IVxFlagModel>(
          [&](IVxFlagModel** found) { return shown.FlagModel(found); });
      if (shownModel && win::EqualsNoCase(panels::NameOf(*shownModel.Get()), modelName))
        com::ThrowIfFailed(shown.SetFlagModel(nullptr));
    }
    com::ThrowIfFailed(Type().RemoveFlagModel(model.Get()));
    const com::ComPtr<IVxElementType> group = ElementTypePanel::GroupOf(Type());
    com::ThrowIfFailed(panels::Present(cm.VxPreview().Get())
                           .ShowElementType(panels::NameOf(panels::Present(group.Get()))));
  }
  InitTab(tabKey);
}

}  // namespace designer
