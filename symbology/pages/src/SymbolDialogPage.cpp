#include "symbology/pages/SymbolDialogPage.h"

#include "symbology/framework/ModuleApp.h"

namespace symbology {

SymbolDialogPage::SymbolDialogPage(win::UINT dialogId, bool readOnly)
    : CComPropertyPage(TheModuleApp().ResourceInstance(), dialogId, 0), readOnly_(readOnly) {}

void SymbolDialogPage::ChangeUnits(int32_t units) {
  if (units == units_) return;
  if (initialised_) UpdateData(true);
  units_ = units;
  OnUnitsChanged();
  if (initialised_) UpdateData(false);
}

}  // namespace symbology
