/*
 * Runs the dialog that edits a text background, working on a clone so that the caller's object is
 * replaced only on OK. Run makes the clone and a preview text that carries it, then opens the
 * dialog, whose base class calls back to build the pages, select the type and draw. Changing the
 * type swaps background_ for a new object and rebuilds the pages, which also redraws the preview.
 */
#include "symbology/editors/TextBackgroundEditor.h"

#include "EditorDialogIds.h"
#include "display/ClassIds.h"
#include "display/SymbolCategories.h"
#include "symbology/editors/EditorArguments.h"
#include "symbology/editors/ObjectClass.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/framework/RunningObject.h"

namespace symbology {
namespace {

constexpr CLSID kPreviewTextSymbolClass = display::kClsidTextSymbol;

constexpr CEditorDialog::Frame kTextBackgroundEditorFrame = {
    editor_dialog_ids::kDialog,   editor_dialog_ids::kPreview,  editor_dialog_ids::kUnitsList,
    editor_dialog_ids::kPageTabs, editor_dialog_ids::kPageArea, "CTextBackgroundEditor",
    "TextBackgroundEditor"};

// A copy of `text` that can carry a background, else a new text symbol.
com::ComPtr<FormattedTextSymbol> PreviewTextOf(ITextSymbol* text) {
  com::ComPtr<FormattedTextSymbol> preview;
  if (text) CloneForEditing(text, &preview);
  // Reached when no text was given, and also when the clone of the given one did not come out as a
  // formatted text.
  if (!preview) CreateRunningAs(kPreviewTextSymbolClass, &preview);
  return preview;
}

}  // namespace

CTextBackgroundEditor::CTextBackgroundEditor(bool readOnly, win::HWND parent)
    : CTextEditorDialog(kTextBackgroundEditorFrame,
                        {display::CATID_TextBackgroundClasses, TextBackground::kIid}, readOnly,
                        parent) {}

// A cancelled dialog also returns S_OK, and then HandBack is not called and the caller's
// background stays as it was.
HRESULT CTextBackgroundEditor::Run(TextBackground** background, ITextSymbol* text,
                                   VARIANT_BOOL* changed, VARIANT_BOOL showUnits) {
  if (HRESULT hr = CheckEditArguments(background, changed); FAILED(hr)) return hr;
  if (HRESULT hr = CloneForEditing(*background, &background_); FAILED(hr)) return hr;
  if (!background_) return E_INVALIDARG;
  SetShowUnits(showUnits);
  preview_ = PreviewTextOf(text);
  // The preview text may be missing if it couldn't be created; editing goes on without it.
  if (preview_) preview_->SetBackground(background_.Get());
  if (DoModal() == win::IDOK) HandBack(background, background_, changed);
  return S_OK;
}

void CTextBackgroundEditor::RebuildPages() {
  EditorPageArrays arrays;
  CollectPages({kTextBackgroundPropertyPagesCategory, background_.Get(), nullptr, Flag()}, arrays);
  ShowPages(arrays);
}

void CTextBackgroundEditor::SelectType() {
  CLSID clsid = GUID_NULL;
  // The class is asked for in two ways, the second only if the first gives none. If both fail, the
  // type list keeps its selection.
  if (PersistedClass(background_.Get(), &clsid) || TypeIdentityClass(background_.Get(), &clsid))
    SelectTypeOf(clsid);
}

// The new background starts from its class's defaults: nothing of the old one is carried over.
void CTextBackgroundEditor::ChangeType(REFCLSID clsid) {
  com::ComPtr<TextBackground> created;
  // The current background is let go only once the new one exists, so a failed creation leaves the
  // dialog as it was.
  if (FAILED(CreateRunningAs(clsid, &created)) || !created) return;
  background_ = created;
  RebuildPages();
}

void CTextBackgroundEditor::RedrawPreview() {
  // Set again at each redraw because ChangeType puts a different object into background_, while
  // the preview text would still hold the former one.
  if (preview_) preview_->SetBackground(background_.Get());
  CTextEditorDialog::RedrawPreview();
}

void CTextBackgroundEditor::DrawPreview(const win::DRAWITEMSTRUCT& item) {
  DrawTextAtCentre(preview_.Get(), item);
}

}  // namespace symbology
