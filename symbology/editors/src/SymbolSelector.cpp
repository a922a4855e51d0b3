/*
 * Holds a caller's symbols and lets the user replace them in a dialog. Symbols go in through
 * AddSymbol, SelectSymbol runs the dialog on the list itself, and get_Symbol and get_Name then
 * give the result. A context has to be put before SelectSymbol to reach the dialog.
 */
#include "symbology/editors/SymbolSelector.h"

#include "com/OutParam.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/SymbolSelectorDlg.h"
#include "ui/ModuleState.h"

namespace symbology {

HRESULT SymbolSelector::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT SymbolSelector::AddSymbol(IUnknown* symbol, VARIANT_BOOL* added) {
  if (!symbol || !added) return E_POINTER;
  // The dialog works on clones: a symbol it cannot clone is not taken.
  com::ComPtr<IClone> clone;
  if (FAILED(com::QueryTo(symbol, &clone)) || !clone) {
    *added = VARIANT_FALSE;
    return E_INVALIDARG;
  }
  symbols_.emplace_back(symbol);
  *added = VARIANT_TRUE;
  return S_OK;
}

HRESULT SymbolSelector::get_Symbol(LONG index, ISymbol** symbol) {
  if (!symbol) return E_POINTER;
  *symbol = nullptr;
  // The sign is checked first, since a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= symbols_.size()) return E_INVALIDARG;
  com::ComPtr<ISymbol> held;
  com::QueryTo(symbols_[static_cast<size_t>(index)].Get(), &held);
  *symbol = held.Detach();
  return S_OK;
}

// An empty list and a cancelled dialog both count as success, with chosen left false.
HRESULT SymbolSelector::SelectSymbol(OLE_HANDLE parent, VARIANT_BOOL* chosen) {
  if (!chosen) return E_POINTER;
  *chosen = VARIANT_FALSE;
  if (symbols_.empty()) return S_OK;
  // Cleared before the dialog opens, so a cancelled choice does not leave the name of an earlier
  // one.
  chosenItemName_.clear();
  // A host outside the module opens the dialog too: its template is among the module's own.
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  // The dialog takes symbols_ by reference and replaces its entries when the user accepts.
  CSymbolSelectorDlg dialog(symbols_, context_.Get(), static_cast<win::HWND>(parent));
  if (dialog.DoModal() != win::IDOK) return S_OK;
  *chosen = VARIANT_TRUE;
  chosenItemName_ = dialog.ChosenItemName();
  return S_OK;
}

HRESULT SymbolSelector::put_Context(IUnknown* context) {
  if (!context) return E_POINTER;
  context_ = context;
  return S_OK;
}

HRESULT SymbolSelector::get_Context(TextPropsFlags** context) {
  if (!context) return E_POINTER;
  *context = nullptr;
  if (!context_) return S_OK;
  com::ComPtr<TextPropsFlags> flags;
  com::QueryTo(context_.Get(), &flags);
  *context = flags.Detach();
  return S_OK;
}

HRESULT SymbolSelector::get_Name(com::Bstr* name) {
  if (!name) return E_POINTER;
  *name = com::Bstr(chosenItemName_);
  return S_OK;
}

}  // namespace symbology
