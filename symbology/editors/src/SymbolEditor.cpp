/*
 * Edits a symbol as a stack of layers, working on a clone until the user confirms. EditSymbol
 * checks its arguments, clones the symbol and wraps a single marker, line or fill into a layered
 * one; a text symbol goes to its own editor instead of this dialog. At most one of marker_, line_
 * and fill_ gets set, and that choice steers the list, the types and the pages. RebuildPages ties
 * the tabs to one layer and records it in shownLayer_. After OK the result replaces the caller's
 * symbol through HandBack.
 */
#include "symbology/editors/SymbolEditor.h"

#include "SymbolEditorIds.h"
#include "display/ClassIds.h"
#include "display/TextInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "quenta/QwMessageBox.h"
#include "symbology/editors/EditorArguments.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/framework/RunningObject.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Frame.h"
#include "ui/OwnerDraw.h"
#include "ui/WindowServices.h"
#include "win/Resources.h"
#include "win/Screen.h"
#include "win/StringTable.h"

namespace symbology {
namespace {

namespace ids = symbol_editor_ids;

constexpr CLSID kLayeredMarkerClass = display::kClsidLayeredMarkerSymbol;
constexpr CLSID kLayeredLineClass = display::kClsidLayeredLineSymbol;
constexpr CLSID kLayeredFillClass = display::kClsidLayeredFillSymbol;
constexpr CLSID kTextSymbolEditorClass = TextSymbolEditor::kClsid;
constexpr win::UINT kRepresentationRuleMessage = 2102;

// A single symbol of the kind `Single` wrapped into a new layered symbol of `layeredClass`.
template <class Layered, class Single>
bool WrapIntoLayered(com::ComPtr<ISymbol>& symbol, REFCLSID layeredClass,
                     com::ComPtr<Layered>* layered) {
  // True says that the symbol is of this kind, not that wrapping worked, so that MakeLayered stops
  // trying others. If the layered symbol cannot be created, `layered` stays null and `symbol` is
  // unchanged.
  com::ComPtr<Single> single;
  if (FAILED(com::QueryTo(symbol.Get(), &single)) || !single) return false;
  // A symbol that is already layered is used directly; wrapping it again would nest one stack in
  // another.
  if (SUCCEEDED(com::QueryTo(symbol.Get(), layered)) && *layered) return true;
  if (FAILED(CreateRunningAs(layeredClass, layered)) || !*layered) return true;
  (*layered)->AddLayer(single.Get());
  // From here `symbol` is the layered one, and the original lives on as its single layer.
  com::QueryTo(layered->Get(), &symbol);
  return true;
}

}  // namespace

CSymbolEditor::CSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent)
    : CEditorDialog({ids::kDialog, ids::kPreview, ids::kUnitsList, ids::kPageTabs, ids::kPageArea,
                     "CSymbolEditor", "SymbolEditor"},
                    parent, readOnly),
      context_(context),
      layers_(*this, std::to_string(ids::kLayerList)),
      types_(ItemAs<ui::ComboBox>(ids::kTypeList)) {
  // Gives the list the id under which its LBN_SELCHANGE is handled below.
  layers_.SetControlId(ids::kLayerList);
  // Inside the "Layers" group, above its buttons (dialog units 10, 146, 120 x 84).
  const win::RECT listArea = win::MapDialogRect(10, 146, 120, 84);
  // MapDialogRect yields pixels but Move takes twips. At 96 dpi a pixel is 15 twips, so 200 pixels
  // become 3000.
  layers_.Move(listArea.left * win::TwipsPerPixelX(), listArea.top * win::TwipsPerPixelY(),
               (listArea.right - listArea.left) * win::TwipsPerPixelX(),
               (listArea.bottom - listArea.top) * win::TwipsPerPixelY());
  HandleCommand(ids::kAddLayer, win::BN_CLICKED, [this] { OnAddLayer(); });
  HandleCommand(ids::kRemoveLayer, win::BN_CLICKED, [this] { OnRemoveLayer(); });
  // Entry 0 is the top layer, so a step of -1 moves a layer up.
  HandleCommand(ids::kLayerUp, win::BN_CLICKED, [this] { OnMoveLayer(-1); });
  HandleCommand(ids::kLayerDown, win::BN_CLICKED, [this] { OnMoveLayer(1); });
  HandleCommand(ids::kCopyLayer, win::BN_CLICKED, [this] { OnCopyLayer(); });
  HandleCommand(ids::kPasteLayer, win::BN_CLICKED, [this] { OnPasteLayer(); });
  HandleCommand(ids::kTypeList, win::CBN_SELCHANGE, [this] { OnTypeChanged(); });
  HandleCommand(ids::kLayerList, win::LBN_SELCHANGE, [this] { OnLayerSelected(); });
  HandleCommand(ids::kCrosshair, win::BN_CLICKED, [this] { RedrawPreview(); });
  HandleCommand(ids::kStraightLine, win::BN_CLICKED, [this] {
    jagged_ = false;
    RedrawPreview();
  });
  HandleCommand(ids::kJaggedLine, win::BN_CLICKED, [this] {
    jagged_ = true;
    RedrawPreview();
  });
}

CSymbolEditor::~CSymbolEditor() {
  if (crosshairPen_) win::DeleteObject(crosshairPen_);
}

HRESULT CSymbolEditor::EditSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed,
                                  VARIANT_BOOL showUnits) {
  if (HRESULT hr = CheckEditArguments(symbol, changed); FAILED(hr)) return hr;
  com::ComPtr<RepresentationRuleSymbol> ruled;
  // A representation rule symbol is refused with a message before anything is cloned.
  if (SUCCEEDED(com::QueryTo(*symbol, &ruled)) && ruled) {
    quenta::QwMessageBox(
        parent, win::LoadString(TheModuleApp().ResourceInstance(), kRepresentationRuleMessage),
        ui::GetWindowText(parent), win::MB_ICONHAND);
    return E_INVALIDARG;
  }
  com::ComPtr<ISymbol> clone;
  // All edits go to the clone, so Cancel needs no undo.
  if (HRESULT hr = CloneForEditing(*symbol, &clone); FAILED(hr)) return hr;
  showUnits_ = showUnits != VARIANT_FALSE;
  symbol_ = clone;
  MakeLayered();
  if (com::ComPtr<ITextSymbol> text; SUCCEEDED(com::QueryTo(symbol_.Get(), &text)) && text)
    return EditTextSymbol(symbol, parent, changed);
  // Cancel is no error: the method returns S_OK and skips HandBack, leaving the caller's symbol in
  // place.
  if (DoModal() != win::IDOK) return S_OK;
  // Must precede HandBack, so that the layered symbol's own colour and size match the edited
  // layers when the caller receives it.
  TakeOwnPropertiesFromLayers();
  HandBack(symbol, symbol_, changed);
  return S_OK;
}

HRESULT CSymbolEditor::EditTextSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed) {
  com::ComPtr<text_symbol_editor::SymbolEditing> editor;
  if (FAILED(CreateRunningAs(kTextSymbolEditorClass, &editor)) || !editor) return S_OK;
  // Context and read-only state are optional interfaces of the text editor; one it does not offer
  // is passed over.
  if (auto context = editor.As<EditorContext>()) context->put_Context(context_.Get());
  if (Flag())
    if (auto readOnly = editor.As<EditorReadOnly>()) readOnly->put_ReadOnly(VARIANT_TRUE);
  com::ComPtr<ITextSymbol> text;
  com::QueryTo(symbol_.Get(), &text);
  VARIANT_BOOL edited = VARIANT_FALSE;
  // Edit takes the pointer in and out and may replace the object. Detach gives it the one
  // reference held here, and Attach takes back whatever it leaves, so nothing is released twice or
  // leaked.
  ITextSymbol* handed = text.Detach();
  editor->Edit(&handed, static_cast<OLE_HANDLE>(parent), &edited);
  text.Attach(handed);
  if (edited == VARIANT_FALSE || !text) return S_OK;
  com::QueryTo(text.Get(), &symbol_);
  HandBack(symbol, symbol_, changed);
  return S_OK;
}

void CSymbolEditor::MakeLayered() {
  // Tried in the order marker, line, fill, and the first match ends the search. A symbol of none
  // of these kinds stays unwrapped.
  if (WrapIntoLayered<LayeredMarkerSymbol, MarkerSymbol>(symbol_, kLayeredMarkerClass, &marker_))
    return;
  if (WrapIntoLayered<LayeredLineSymbol, ILineSymbol>(symbol_, kLayeredLineClass, &line_)) return;
  WrapIntoLayered<LayeredFillSymbol, FillSymbol>(symbol_, kLayeredFillClass, &fill_);
}

bool CSymbolEditor::OnInitDialog() {
  InitFrame();
  InitUnits(showUnits_);
  // The list reads the layers for the pages before it has its entries.
  layers_.Bind(symbol_.Get(), Item(ids::kPreview)->hWnd());
  // Sets shownLayer_ to 0 before FillLayerList selects entry 0, so OnLayerSelected sees no change
  // and does not build the pages twice.
  RebuildPages(0);
  FillLayerList();
  FillTypeList();
  SelectLayerType(0);
  InitButtons();
  BindPreview();
  ConnectSite();
  return true;
}

void CSymbolEditor::OnOK() {
  // In read-only mode OK neither applies the pages nor closes the dialog.
  if (Flag()) return;
  ApplyPagesAndClose();
}

void CSymbolEditor::OnDestroy() {
  CEditorDialog::OnDestroy();
  types_.Clear();
}

void CSymbolEditor::CollectPages(IUnknown* layer, EditorPageArrays& arrays) {
  // The qualifier is needed: inside the class the member's name hides the free function.
  symbology::CollectPages({kSymbolPropertyPagesCategory, layer, context_.Get(), Flag()}, arrays);
  // The mask belongs to the marker as a whole, so its page is offered with whichever layer is
  // selected.
  if (marker_) AddMaskPage(marker_.Get(), context_.Get(), arrays);
}

void CSymbolEditor::RebuildPages(int32_t layer) {
  // Recorded even if the layer is missing; the page arrays are then empty and the tabs are filled
  // from nothing.
  shownLayer_ = layer;
  EditorPageArrays arrays;
  if (auto symbol = layers_.GetLayer(layer)) CollectPages(symbol.Get(), arrays);
  FillTabs(arrays);
  RedrawPreview();
}

}  // namespace symbology
