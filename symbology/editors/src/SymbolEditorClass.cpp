/*
 * Makes the editor dialog available as a COM class: Edit turns the object's stored settings into a
 * CSymbolEditor for one call and returns what its EditSymbol answers.
 */
#include "com/OutParam.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/SymbolEditor.h"
#include "ui/ModuleState.h"

namespace symbology {

HRESULT SymbolEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT SymbolEditor::Edit(ISymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) {
  // Without an answer slot nothing opens (the dialog would write through it).
  if (!changed) return E_POINTER;
  // Declared before the dialog so that it outlives it and this module's state stays current
  // throughout.
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  const auto window = static_cast<win::HWND>(parent);
  CSymbolEditor editor(IsReadOnly(), Context(), window);
  if (!Title().IsEmpty()) editor.SetTitle(Title().str());
  return editor.EditSymbol(symbol, window, changed, ShowUnits());
}

}  // namespace symbology
