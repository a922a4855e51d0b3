/*
 * Holds what the text symbol and text background dialogs share: start-up, the type list, the page
 * tabs and drawing at the centre of the preview. Derived classes supply the edited object through
 * RebuildPages, SelectType, ChangeType and DrawPreview. A choice in the type list runs to
 * ChangeType, which replaces the object, and from there back to ShowPages.
 */
#include "symbology/editors/TextEditorDialog.h"

#include "EditorDialogIds.h"
#include "glimra/SymbolDraw.h"
#include "ui/ComboBox.h"

namespace symbology {
namespace {

namespace text_editor_controls = editor_dialog_ids;

}  // namespace

CTextEditorDialog::CTextEditorDialog(const Frame& frame, const TypeCategory& types, bool readOnly,
                                     win::HWND parent)
    : CEditorDialog(frame, parent, readOnly),
      types_(types),
      typeList_(ItemAs<ui::ComboBox>(text_editor_controls::kTypeList)) {
  HandleCommand(text_editor_controls::kTypeList, win::CBN_SELCHANGE, [this] { OnTypeChange(); });
}

bool CTextEditorDialog::OnInitDialog() {
  InitFrame();
  InitUnits(showUnits_);
  RebuildPages();
  // The list has to be filled before SelectType, which looks up the index of the object's class in
  // it.
  typeList_.FillTypeList(types_.category, types_.iid);
  SelectType();
  InitZoomAndUnitsList();
  BindPreview();
  ConnectSite();
  if (Flag()) {
    Item(text_editor_controls::kUnitsList)->SetEnabled(false);
    Item(text_editor_controls::kTypeList)->SetEnabled(false);
  }
  return true;
}

// Read-only changes nothing here: the unchanged clone goes back.
void CTextEditorDialog::OnOK() {
  ApplyPagesAndClose();
}

void CTextEditorDialog::OnDestroy() {
  CEditorDialog::OnDestroy();
  typeList_.Clear();
}

void CTextEditorDialog::ShowPages(EditorPageArrays& arrays) {
  FillTabs(arrays);
  RedrawPreview();
}

void CTextEditorDialog::SelectTypeOf(REFCLSID clsid) {
  const int32_t index = typeList_.IndexOf(clsid);
  // A class that is not in the list has a negative index and leaves the selection alone.
  if (index >= 0) SelectEntry(ItemAs<ui::ComboBox>(text_editor_controls::kTypeList), index);
}

void CTextEditorDialog::OnTypeChange() {
  CLSID clsid = GUID_NULL;
  // While quiet_ is set a change of selection is ignored; otherwise it would replace the edited
  // object with a new one of default values.
  if (!quiet_ && typeList_.SelectedClass(&clsid)) ChangeType(clsid);
}

bool CTextEditorDialog::DrawEditorItem(const win::DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<win::UINT>(text_editor_controls::kPreview)) return false;
  DrawPreview(item);
  return true;
}

void CTextEditorDialog::DrawTextAtCentre(IUnknown* symbol, const win::DRAWITEMSTRUCT& item) const {
  const win::RECT& rect = item.rcItem;
  // Half the width is added to the left edge: from 10 to 110 the centre is 60.
  glimra::DrawTextSymbol(symbol, item.hDC, rect.left + (rect.right - rect.left) / 2,
                         rect.top + (rect.bottom - rect.top) / 2, transformation_.Get());
}

}  // namespace symbology
