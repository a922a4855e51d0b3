/*
 * Offers the line decoration editor as a COM class: Edit constructs the dialog, passes on a title
 * if one is set, and returns what EditDecoration answers.
 */
#include "com/OutParam.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/LineDecorationEditor.h"
#include "ui/ModuleState.h"

namespace symbology {

HRESULT LineDecorationEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT LineDecorationEditor::Edit(LineDecoration** decoration, ILineSymbol* line,
                                   OLE_HANDLE parent, VARIANT_BOOL* changed) {
  // Without an answer slot nothing opens (the dialog would write through it).
  if (!changed) return E_POINTER;
  // The scope has to exist before the dialog is constructed, and it lasts until the modal editing
  // is over.
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  CLineDecorationEditor editor(static_cast<win::HWND>(parent));
  if (!Title().IsEmpty()) editor.SetTitle(Title().str());
  return editor.EditDecoration(decoration, line, changed, ShowUnits());
}

}  // namespace symbology
