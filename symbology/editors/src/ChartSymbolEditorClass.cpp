/*
 * Runs the chart symbol dialog for a COM caller. The constructor loads a default title from the
 * module's string table; Edit then creates a dialog object that lives for that one call and passes
 * it the title, the symbol and the units flag.
 */
#include "com/OutParam.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/ChartSymbolEditor.h"
#include "symbology/editors/EditorClasses.h"
#include "ui/ModuleState.h"
#include "win/StringTable.h"

namespace symbology {
namespace {

constexpr win::UINT kChartSymbolEditorTitle = 2087;

}  // namespace

ChartSymbolEditor::ChartSymbolEditor() {
  SetInitialTitle(
      com::Bstr(win::LoadString(TheModuleApp().ResourceInstance(), kChartSymbolEditorTitle)));
}

HRESULT ChartSymbolEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT ChartSymbolEditor::Edit(ChartSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) {
  // Without an answer slot nothing opens (the dialog would write through it).
  if (!changed) return E_POINTER;
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  CChartSymbolEditor editor(static_cast<win::HWND>(parent));
  // An empty title is not passed on, so the dialog keeps its own.
  if (!Title().IsEmpty()) editor.SetTitle(Title().str());
  return editor.EditSymbol(symbol, changed, ShowUnits());
}

}  // namespace symbology
