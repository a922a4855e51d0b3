#include "symbology/editors/SymbolEditor.h"

#include "SymbolEditorIds.h"
#include "display/TextInterfaces.h"
#include "quenta/QwMessageBox.h"
#include "sheda/Transformation.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/ModuleApp.h"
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

constexpr CLSID kEditorTransformationClass =
    com::GuidLiteral("{EB16E596-B4F7-11D0-865F-0000F8751720}");
constexpr CLSID kLayeredMarkerClass = com::GuidLiteral("{7914E5FF-C892-11D0-8BB6-080009EE4E41}");
constexpr CLSID kLayeredLineClass = com::GuidLiteral("{7914E5FA-C892-11D0-8BB6-080009EE4E41}");
constexpr CLSID kLayeredFillClass = com::GuidLiteral("{7914E604-C892-11D0-8BB6-080009EE4E41}");
constexpr CLSID kTextSymbolEditorClass = com::GuidLiteral("{95CF95D0-2819-11D3-80DC-0080C79F0371}");
constexpr win::UINT kRepresentationRuleMessage = 2102;

// A single symbol of the kind `Single` wrapped into a new layered symbol of `layeredClass`.
template <class Layered, class Single>
bool WrapIntoLayered(com::ComPtr<ISymbol>& symbol, REFCLSID layeredClass,
                     com::ComPtr<Layered>* layered) {
  com::ComPtr<Single> single;
  if (FAILED(com::QueryTo(symbol.Get(), &single)) || !single) return false;
  if (SUCCEEDED(com::QueryTo(symbol.Get(), layered)) && *layered) return true;
  if (FAILED(CreateRunningAs(layeredClass, layered)) || !*layered) return true;
  (*layered)->AddLayer(single.Get());
  com::QueryTo(layered->Get(), &symbol);
  return true;
}

}  // namespace

CSymbolEditor::CSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent)
    : CHelpDialog(ids::kDialog, parent, readOnly),
      context_(context),
      tabs_(ItemAs<ui::TabStrip>(ids::kPageTabs), host_),
      layers_(*this, std::to_string(ids::kLayerList)) {
  SetHelpFile("ovra_csDisplayUI.hlp");
  CreateRunningAs(kEditorTransformationClass, &transformation_);
  layers_.SetControlId(ids::kLayerList);
  // Inside the "Layers" group, above its buttons (dialog units 10, 146, 120 x 84).
  const win::RECT listArea = win::MapDialogRect(10, 146, 120, 84);
  layers_.Move(listArea.left * win::TwipsPerPixelX(), listArea.top * win::TwipsPerPixelY(),
               (listArea.right - listArea.left) * win::TwipsPerPixelX(),
               (listArea.bottom - listArea.top) * win::TwipsPerPixelY());
  host_.Attach(Item(ids::kPageArea)->hWnd());
  site_ = NewEditorPageSink("CSymbolEditor", [this] { RedrawPreview(); });

  ItemAs<ui::TabStrip>(ids::kPageTabs).OnClick = [this] { tabs_.ShowSelectedPage(); };
  HandleCommand(ids::kAddLayer, win::BN_CLICKED, [this] { OnAddLayer(); });
  HandleCommand(ids::kRemoveLayer, win::BN_CLICKED, [this] { OnRemoveLayer(); });
  HandleCommand(ids::kLayerUp, win::BN_CLICKED, [this] { OnMoveLayer(-1); });
  HandleCommand(ids::kLayerDown, win::BN_CLICKED, [this] { OnMoveLayer(1); });
  HandleCommand(ids::kCopyLayer, win::BN_CLICKED, [this] { OnCopyLayer(); });
  HandleCommand(ids::kPasteLayer, win::BN_CLICKED, [this] { OnPasteLayer(); });
  HandleCommand(ids::kTypeList, win::CBN_SELCHANGE, [this] { OnTypeChanged(); });
  HandleCommand(ids::kLayerList, win::LBN_SELCHANGE, [this] { OnLayerSelected(); });
  HandleCommand(ids::kUnitsList, win::CBN_SELCHANGE, [this] {
    if (!quiet_) tabs_.SetUnits(units_.Units());
  });
  HandleCommand(ids::kZoomIn, win::BN_CLICKED, [this] { SetZoom(zoom_.Index() - 1); });
  HandleCommand(ids::kZoomOut, win::BN_CLICKED, [this] { SetZoom(zoom_.Index() + 1); });
  HandleCommand(ids::kZoomFull, win::BN_CLICKED, [this] { SetZoom(EditorZoom::kFullSize); });
  HandleCommand(ids::kZoomList, win::CBN_SELCHANGE, [this] {
    if (!quiet_) SetZoom(ItemAs<ui::ComboBox>(ids::kZoomList).ListIndex());
  });
  HandleCommand(ids::kCrosshair, win::BN_CLICKED, [this] { RedrawPreview(); });
  HandleCommand(ids::kStraightLine, win::BN_CLICKED, [this] {
    jagged_ = false;
    RedrawPreview();
  });
  HandleCommand(ids::kJaggedLine, win::BN_CLICKED, [this] {
    jagged_ = true;
    RedrawPreview();
  });
  HandleMessageOf(win::WM_DRAWITEM, [this](win::WPARAM wParam, win::LPARAM lParam) {
    const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
    if (item && item->CtlID == static_cast<win::UINT>(ids::kPreview)) {
      DrawPreview(*item);
      return win::LRESULT{1};
    }
    return ui::ReflectToChild(*this, win::WM_DRAWITEM, wParam, lParam).value_or(0);
  });
  HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
    OnDestroy();
    return win::LRESULT{0};
  });
}

CSymbolEditor::~CSymbolEditor() {
  host_.SetSink(nullptr);
  if (crosshairPen_) win::DeleteObject(crosshairPen_);
}

HRESULT CSymbolEditor::EditSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed,
                                  VARIANT_BOOL showUnits) {
  // A missing answer slot is refused before anything is written.
  if (!changed) return E_POINTER;
  *changed = VARIANT_FALSE;
  if (!symbol) return E_POINTER;
  if (!*symbol) return E_INVALIDARG;
  com::ComPtr<RepresentationRuleSymbol> ruled;
  if (SUCCEEDED(com::QueryTo(*symbol, &ruled)) && ruled) {
    quenta::QwMessageBox(
        parent, win::LoadString(TheModuleApp().ResourceInstance(), kRepresentationRuleMessage),
        ui::GetWindowText(parent), win::MB_ICONHAND);
    return E_INVALIDARG;
  }
  com::ComPtr<IClone> original;
  if (FAILED(com::QueryTo(*symbol, &original)) || !original) return E_INVALIDARG;
  showUnits_ = showUnits != VARIANT_FALSE;
  com::ComPtr<IClone> clone;
  if (FAILED(original->Clone(clone.ReleaseAndGetAddressOf())) || !clone) return E_INVALIDARG;
  com::QueryTo(clone.Get(), &symbol_);
  MakeLayered();
  if (com::ComPtr<ITextSymbol> text; SUCCEEDED(com::QueryTo(symbol_.Get(), &text)) && text)
    return EditTextSymbol(symbol, parent, changed);
  if (DoModal() != win::IDOK) return S_OK;
  (*symbol)->Release();
  *symbol = com::ComPtr<ISymbol>(symbol_).Detach();
  *changed = VARIANT_TRUE;
  return S_OK;
}

HRESULT CSymbolEditor::EditTextSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed) {
  com::ComPtr<text_symbol_editor::SymbolEditing> editor;
  if (FAILED(CreateRunningAs(kTextSymbolEditorClass, &editor)) || !editor) return S_OK;
  if (auto context = editor.As<EditorContext>()) context->put_Context(context_.Get());
  if (Flag())
    if (auto readOnly = editor.As<EditorReadOnly>()) readOnly->put_ReadOnly(VARIANT_TRUE);
  com::ComPtr<ITextSymbol> text;
  com::QueryTo(symbol_.Get(), &text);
  VARIANT_BOOL edited = VARIANT_FALSE;
  ITextSymbol* handed = text.Detach();
  editor->Edit(&handed, static_cast<OLE_HANDLE>(parent), &edited);
  text.Attach(handed);
  if (edited == VARIANT_FALSE || !text) return S_OK;
  com::QueryTo(text.Get(), &symbol_);
  (*symbol)->Release();
  *symbol = com::ComPtr<ISymbol>(symbol_).Detach();
  *changed = VARIANT_TRUE;
  return S_OK;
}

void CSymbolEditor::MakeLayered() {
  if (WrapIntoLayered<LayeredMarkerSymbol, MarkerSymbol>(symbol_, kLayeredMarkerClass, &marker_))
    return;
  if (WrapIntoLayered<LayeredLineSymbol, ILineSymbol>(symbol_, kLayeredLineClass, &line_)) return;
  WrapIntoLayered<LayeredFillSymbol, FillSymbol>(symbol_, kLayeredFillClass, &fill_);
}

bool CSymbolEditor::OnInitDialog() {
  CHelpDialog::OnInitDialog();
  if (!title_.empty()) SetCaption(title_);
  InitUnits();
  // The list reads the layers for the pages before it has its entries.
  layers_.Bind(symbol_.Get(), Item(ids::kPreview)->hWnd());
  RebuildPages(0);
  FillLayerList();
  FillTypeList();
  SelectLayerType(0);
  InitButtons();
  if (transformation_) {
    sheda::InitTransformation(transformation_.Get(), Item(ids::kPreview)->hWnd());
    double resolution = 96.0;
    transformation_->Resolution(&resolution);
    zoom_.Bind(transformation_.Get(), resolution);
  }
  host_.SetSink(site_.Get());
  return true;
}

void CSymbolEditor::InitUnits() {
  quiet_ = true;
  units_.InitUnits(*this, ids::kUnitsList, showUnits_);
  quiet_ = false;
}

void CSymbolEditor::OnOK() {
  if (Flag()) return;
  tabs_.ApplyDirtyPages();
  EndDialog(win::IDOK);
}

void CSymbolEditor::OnDestroy() {
  tabs_.ClearTabs();
  typeIds_.clear();
  units_.WriteUnits();
}

void CSymbolEditor::CollectPages(IUnknown* layer, EditorPageArrays& arrays) {
  symbology::CollectPages({kSymbolPropertyPagesCategory, layer, context_.Get(), Flag()}, arrays);
  if (marker_) AddMaskPage(marker_.Get(), context_.Get(), arrays);
}

void CSymbolEditor::RebuildPages(int32_t layer) {
  shownLayer_ = layer;
  EditorPageArrays arrays;
  if (auto symbol = layers_.GetLayer(layer)) CollectPages(symbol.Get(), arrays);
  tabs_.FillTabs(arrays, units_.Units());
  RedrawPreview();
}

}  // namespace symbology
