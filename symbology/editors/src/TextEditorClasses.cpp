/*
 * Connects the text symbol and text background editor objects to their dialogs. Each Edit call
 * builds a dialog on the stack from the settings held by the object, passes on a title if one was
 * set, and returns what the dialog's Run returns.
 */
#include "com/OutParam.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/TextBackgroundEditor.h"
#include "symbology/editors/TextSymbolEditor.h"
#include "ui/ModuleState.h"

namespace symbology {

HRESULT TextSymbolEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT TextSymbolEditor::Edit(ITextSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) {
  // Without an answer slot nothing opens (the dialog would write through it).
  if (!changed) return E_POINTER;
  // Declared before the dialog, so the module state is in place while the dialog is built, run and
  // destroyed.
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  CTextSymbolEditor editor(IsReadOnly(), Context(), static_cast<win::HWND>(parent));
  if (!Title().IsEmpty()) editor.SetTitle(Title().str());
  return editor.Run(symbol, changed, ShowUnits());
}

HRESULT TextBackgroundEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT TextBackgroundEditor::Edit(TextBackground** background, ITextSymbol* text,
                                   OLE_HANDLE parent, VARIANT_BOOL* changed) {
  if (!changed) return E_POINTER;
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  CTextBackgroundEditor editor(IsReadOnly(), static_cast<win::HWND>(parent));
  // An empty title is not passed on, which leaves the dialog's own caption.
  if (!Title().IsEmpty()) editor.SetTitle(Title().str());
  return editor.Run(background, text, changed, ShowUnits());
}

}  // namespace symbology
