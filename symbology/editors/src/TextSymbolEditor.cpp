/*
 * Runs the dialog that edits a text symbol, on a clone that goes back to the caller only on OK. A
 * symbol without text borrows a sample text for the preview, and the original text is restored
 * before the result is handed back. The base class drives the dialog and calls back here to build
 * the pages, find or change the type, and draw. A change of type replaces symbol_ but keeps the
 * preview text.
 */
#include "symbology/editors/TextSymbolEditor.h"

#include "EditorDialogIds.h"
#include "display/ClassIds.h"
#include "display/SymbolCategories.h"
#include "display/SymbolInterfaces.h"
#include "glimra/SymbolDraw.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorArguments.h"
#include "symbology/editors/ObjectClass.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/framework/RunningObject.h"
#include "win/StringTable.h"

namespace symbology {
namespace {

constexpr CLSID kAnchorMarkerClass = display::kClsidSimpleMarkerSymbol;
constexpr double kAnchorMarkerSize = 4.0;
constexpr win::UINT kSampleText = 2095;
constexpr win::UINT kMarkerBackgroundSampleText = 2098;

constexpr CEditorDialog::Frame kTextSymbolEditorFrame = {editor_dialog_ids::kDialog,
                                                         editor_dialog_ids::kPreview,
                                                         editor_dialog_ids::kUnitsList,
                                                         editor_dialog_ids::kPageTabs,
                                                         editor_dialog_ids::kPageArea,
                                                         "CTextSymbolEditor",
                                                         "TextSymbolEditor"};

// The sample a text without text shows: a marker background gets a short one it can frame.
win::UINT SampleTextFor(ITextSymbol* symbol) {
  com::ComPtr<FormattedTextSymbol> formatted;
  com::ComPtr<TextBackground> background;
  com::ComPtr<MarkerTextBackground> marker;
  // Each step needs the one before it; if any fails, the ordinary sample is used.
  if (SUCCEEDED(com::QueryTo(symbol, &formatted)) && formatted &&
      SUCCEEDED(formatted->Background(background.ReleaseAndGetAddressOf())) && background &&
      SUCCEEDED(com::QueryTo(background.Get(), &marker)) && marker)
    return kMarkerBackgroundSampleText;
  return kSampleText;
}

}  // namespace

CTextSymbolEditor::CTextSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent)
    : CTextEditorDialog(kTextSymbolEditorFrame,
                        {display::CATID_TextSymbolClasses, ITextSymbol::kIid}, readOnly, parent),
      context_(context) {}

// The caller's original text stays in a local variable through the whole dialog, while
// previewText_ holds what is shown. Both are the same unless the original is empty.
HRESULT CTextSymbolEditor::Run(ITextSymbol** symbol, VARIANT_BOOL* changed,
                               VARIANT_BOOL showUnits) {
  if (HRESULT hr = CheckEditArguments(symbol, changed); FAILED(hr)) return hr;
  if (HRESULT hr = CloneForEditing(*symbol, &symbol_); FAILED(hr)) return hr;
  if (!symbol_) return E_INVALIDARG;
  SetShowUnits(showUnits);
  com::Bstr text;
  symbol_->Text(&text);
  // Kept as a member because ChangeType needs it for a newly created symbol.
  previewText_ = text;
  if (text.str().empty()) {
    previewText_ =
        com::Bstr(win::LoadString(TheModuleApp().ResourceInstance(), SampleTextFor(symbol_.Get())));
    // Changes the clone only; the caller's symbol keeps its empty text.
    symbol_->SetText(previewText_);
  }
  // Cancelling is no error. The edits were made on the clone, which is simply dropped.
  if (DoModal() != win::IDOK) return S_OK;
  // The sample was only for the preview: an empty text goes back empty.
  symbol_->SetText(text);
  // Comes after the text was set back, so the caller never receives the sample. This also covers a
  // changed type, where symbol_ is a different object from the clone made above.
  HandBack(symbol, symbol_, changed);
  return S_OK;
}

void CTextSymbolEditor::RebuildPages() {
  EditorPageArrays arrays;
  // The context given to the constructor is passed along with the symbol when the pages are
  // collected.
  CollectPages({kSymbolPropertyPagesCategory, symbol_.Get(), context_.Get(), Flag()}, arrays);
  ShowPages(arrays);
}

void CTextSymbolEditor::SelectType() {
  CLSID clsid = GUID_NULL;
  // If no class can be determined, the type list keeps its selection.
  if (PersistedClass(symbol_.Get(), &clsid)) SelectTypeOf(clsid);
}

// The new symbol starts from its class's defaults, showing the same preview text.
void CTextSymbolEditor::ChangeType(REFCLSID clsid) {
  com::ComPtr<ITextSymbol> created;
  // A class that can't be created leaves the current symbol and its pages in place.
  if (FAILED(CreateRunningAs(clsid, &created)) || !created) return;
  symbol_ = created;
  // Set before the pages are rebuilt, because that also redraws the preview, which would otherwise
  // show the new symbol without this text.
  symbol_->SetText(previewText_);
  RebuildPages();
}

void CTextSymbolEditor::DrawPreview(const win::DRAWITEMSTRUCT& item) {
  DrawTextAtCentre(symbol_.Get(), item);
  // A small marker at the centre shows the text's anchor point.
  com::ComPtr<SimpleMarkerSymbol> anchor;
  // The marker is created anew at each drawing. If that fails, the text drawn before it still
  // stands.
  if (FAILED(CreateRunningAs(kAnchorMarkerClass, &anchor)) || !anchor) return;
  anchor->SetStyle(0);
  anchor->SetSize(kAnchorMarkerSize);
  // Drawn after the text, so that the marker lies on top of it.
  glimra::DrawSymbol(anchor.Get(), item.hDC, item.rcItem, 0, nullptr);
}

}  // namespace symbology
