/*
 * Moves a name and a category between two edit fields and the dialog's members; each length check
 * directly follows its own field's transfer, so a failure points at that field.
 */
#include "symbology/editors/SaveToStyleDlg.h"

#include "SelectorIds.h"
#include "ui/DataExchange.h"

namespace symbology {

CSaveToStyleDlg::CSaveToStyleDlg(win::HWND parent)
    : CHelpDialog(selector_ids::kSaveDialog, parent, false) {
  SetHelpFile("ovra_csDisplayUI.hlp");
}

void CSaveToStyleDlg::DoDataExchange(ui::DataExchange& exchange) {
  ui::DDX_Text(exchange, selector_ids::kSaveName, name_);
  ui::DDV_MaxChars(exchange, name_, kMaxChars);
  ui::DDX_Text(exchange, selector_ids::kSaveCategory, category_);
  ui::DDV_MaxChars(exchange, category_, kMaxChars);
}

}  // namespace symbology
