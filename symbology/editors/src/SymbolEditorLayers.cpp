// The symbol property editor's layers: the list, the Type list and the layer operations.
#include <algorithm>

#include "SymbolEditorIds.h"
#include "display/ClassIds.h"
#include "display/HostApplication.h"
#include "display/ObjectInterfaces.h"
#include "display/SymbolCategories.h"
#include "symbology/editors/ObjectClass.h"
#include "symbology/editors/SymbolEditor.h"
#include "symbology/editors/SymbolOptionsPanel.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ComboBox.h"
#include "win/Text.h"

namespace symbology {
namespace {

namespace ids = symbol_editor_ids;

constexpr CATID kLayeredMarkerClasses = display::CATID_MarkerLayerClasses;
constexpr CATID kLayeredLineClasses = display::CATID_LineLayerClasses;
constexpr CATID kLayeredFillClasses = display::CATID_FillLayerClasses;
// Kept out of the Type list, so that no layered symbol can be picked as a layer of another.
constexpr CLSID kLayeredClasses[] = {display::kClsidLayeredMarkerSymbol,
                                     display::kClsidLayeredLineSymbol,
                                     display::kClsidLayeredFillSymbol};
// A class the globe application cannot draw.
constexpr CLSID kNotUnderGlobe = display::kClsidHostSpecificMarkerSymbol;
constexpr CLSID kHostApplicationInfoClass = display::kClsidHostApplicationInfo;

bool UnderGlobeHost() {
  com::ComPtr<IHostApplicationInfo> host;
  // If the host cannot be asked the answer is false, and the Type list then hides nothing on its
  // account.
  if (FAILED(CreateRunningAs(kHostApplicationInfoClass, &host)) || !host) return false;
  com::Bstr name;
  host->Name(&name);
  return win::EqualsNoCase(name.str(), "Orbellan");
}

// The class of a layer: its type identity's, else its persisted class; false when neither
// answers.
bool LayerClass(ISymbol* layer, CLSID* clsid) {
  // A layer with a type identity is judged by that alone; if the identity gives no class, the
  // persisted class is not tried.
  if (com::ComPtr<ISymbol>(layer).As<SymbolTypeIdentity>()) return TypeIdentityClass(layer, clsid);
  return PersistedClass(layer, clsid);
}

// Sets the layered symbol's own colour to a copy of its top layer's and, where the kind has
// one, its own extent (`extent`, `setExtent`) to its largest layer's.
template <class Layered, class Kind>
void TakeFromLayers(Layered* layered, HRESULT (Kind::*extent)(double*) = nullptr,
                    HRESULT (Kind::*setExtent)(double) = nullptr) {
  const com::ComPtr<Kind> own = com::ComPtr<Layered>(layered).template As<Kind>();
  LONG count = 0;
  // Without layers the symbol's own colour and extent stay untouched.
  if (!own || FAILED(layered->LayerCount(&count)) || count <= 0) return;
  double largest = 0;
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<Kind> layer;
    if (FAILED(layered->Layer(i, layer.ReleaseAndGetAddressOf())) || !layer) continue;
    // Index 0 is the top layer. If it cannot be read no colour is set, since lower layers do not
    // stand in for it.
    if (i == 0) {
      com::ComPtr<IColor> color;
      layer->Color(color.ReleaseAndGetAddressOf());
      // A new colour object with the same RGB value, so a later change to the layer's colour does
      // not alter the symbol's own.
      own->SetColor(NewRgbColor(RgbOfColor(color.Get())).Get());
    }
    double value = 0;
    // Layers of size 4, 10 and 6 give the symbol size 10. A layer whose extent cannot be read does
    // not count.
    if (extent && SUCCEEDED((layer.Get()->*extent)(&value))) largest = std::max(largest, value);
  }
  if (setExtent) (own.Get()->*setExtent)(largest);
}

}  // namespace

void CSymbolEditor::TakeOwnPropertiesFromLayers() {
  if (marker_)
    TakeFromLayers<LayeredMarkerSymbol, MarkerSymbol>(marker_.Get(), &MarkerSymbol::Size,
                                                      &MarkerSymbol::SetSize);
  else if (line_)
    TakeFromLayers<LayeredLineSymbol, ILineSymbol>(line_.Get(), &ILineSymbol::Width,
                                                   &ILineSymbol::SetWidth);
  else if (fill_)
    TakeFromLayers<LayeredFillSymbol, FillSymbol>(fill_.Get());
}

int32_t CSymbolEditor::LayerCount() const {
  // Stays 0 when the symbol is of none of the three kinds or the count fails.
  LONG count = 0;
  if (marker_)
    marker_->LayerCount(&count);
  else if (line_)
    line_->LayerCount(&count);
  else if (fill_)
    fill_->LayerCount(&count);
  return count;
}

void CSymbolEditor::AddLayerObject(IUnknown* layer) {
  // The layer's kind must match the member that is set; otherwise nothing is added and no error is
  // reported. The callers count on AddLayer placing the new layer at index 0.
  if (auto marker = com::ComPtr<IUnknown>(layer).As<MarkerSymbol>(); marker && marker_)
    marker_->AddLayer(marker.Get());
  else if (auto line = com::ComPtr<IUnknown>(layer).As<ILineSymbol>(); line && line_)
    line_->AddLayer(line.Get());
  else if (auto fill = com::ComPtr<IUnknown>(layer).As<FillSymbol>(); fill && fill_)
    fill_->AddLayer(fill.Get());
}

void CSymbolEditor::DeleteLayerObject(IUnknown* layer) {
  if (auto marker = com::ComPtr<IUnknown>(layer).As<MarkerSymbol>(); marker && marker_)
    marker_->DeleteLayer(marker.Get());
  else if (auto line = com::ComPtr<IUnknown>(layer).As<ILineSymbol>(); line && line_)
    line_->DeleteLayer(line.Get());
  else if (auto fill = com::ComPtr<IUnknown>(layer).As<FillSymbol>(); fill && fill_)
    fill_->DeleteLayer(fill.Get());
}

void CSymbolEditor::MoveLayerObject(IUnknown* layer, int32_t index) {
  // Index is the position the layer has after the move.
  if (auto marker = com::ComPtr<IUnknown>(layer).As<MarkerSymbol>(); marker && marker_)
    marker_->MoveLayer(marker.Get(), index);
  else if (auto line = com::ComPtr<IUnknown>(layer).As<ILineSymbol>(); line && line_)
    line_->MoveLayer(line.Get(), index);
  else if (auto fill = com::ComPtr<IUnknown>(layer).As<FillSymbol>(); fill && fill_)
    fill_->MoveLayer(fill.Get(), index);
}

void CSymbolEditor::FillLayerList() {
  // Row height follows the kind: 36 for markers, 24 for lines, 45 for fills, and 1 if there is
  // nothing to draw.
  layers_.SetItemHeight(0, marker_ ? 36 : line_ ? 24 : fill_ ? 45 : 1);
  // Entries carry no text. Entry i stands for layer i, a match that each operation below has to
  // restore.
  for (int32_t i = 0; i < LayerCount(); ++i) layers_.AddItem("");
  layers_.Bind(symbol_.Get(), Item(ids::kPreview)->hWnd());
  if (layers_.ListCount() > 0) SelectEntry(layers_, 0);
}

void CSymbolEditor::FillTypeList() {
  const CATID* category = marker_ ? &kLayeredMarkerClasses
                          : line_ ? &kLayeredLineClasses
                          : fill_ ? &kLayeredFillClasses
                                  : nullptr;
  if (!category) return;
  // Asked once before the fill, since each answer creates a COM object; the filter then uses the
  // stored result for every class.
  const bool globe = UnderGlobeHost();
  types_.FillTypeList(*category, ISymbol::kIid, [globe](REFCLSID clsid) {
    return std::find(std::begin(kLayeredClasses), std::end(kLayeredClasses), clsid) ==
               std::end(kLayeredClasses) &&
           !(globe && clsid == kNotUnderGlobe);
  });
}

void CSymbolEditor::SelectLayerType(int32_t layer) {
  const auto symbol = layers_.GetLayer(layer);
  CLSID clsid;
  if (!symbol || !LayerClass(symbol.Get(), &clsid)) return;
  // A class that is not listed, such as one filtered out, leaves the Type list's selection as it
  // was.
  if (const int32_t index = types_.IndexOf(clsid); index >= 0)
    SelectEntry(ItemAs<ui::ComboBox>(ids::kTypeList), index);
}

void CSymbolEditor::OnAddLayer() {
  const auto created = types_.CreateSelected<ISymbol>();
  if (!created) return;
  AddLayerObject(created.Get());
  layers_.AddItem("");
  // The new layer pushes the others down by one, so the checks are read again for each entry.
  layers_.RefreshChecks();
  SelectEntry(layers_, 0);
  // Called directly because OnLayerSelected ignores an unchanged index: if layer 0 was shown
  // before, the pages would still edit the old top layer.
  RebuildPages(0);
}

void CSymbolEditor::OnRemoveLayer() {
  const int32_t index = layers_.ListIndex();
  // The last layer cannot be removed, so the symbol always keeps something to draw and edit.
  if (layers_.ListCount() <= 1 || index < 0) return;
  DeleteLayerObject(layers_.GetLayer(index).Get());
  // Removing an entry can change the selection while list and pages disagree; quiet_ keeps
  // OnLayerSelected from acting on that.
  quiet_ = true;
  layers_.RemoveItem(index);
  quiet_ = false;
  layers_.RefreshChecks();
  // If the removal left no selection, the entry above is taken: removing entry 2 selects 1, and
  // removing entry 0 selects the new entry 0.
  if (layers_.ListIndex() < 0) SelectEntry(layers_, index > 0 ? index - 1 : 0);
  RebuildPages(layers_.ListIndex());
  SelectLayerType(layers_.ListIndex());
}

void CSymbolEditor::OnTypeChanged() {
  const int32_t index = layers_.ListIndex();
  if (quiet_ || index < 0) return;
  const auto created = types_.CreateSelected<ISymbol>();
  // The replacement is created before the old layer is deleted, so a failure leaves the symbol
  // unchanged.
  if (!created) return;
  DeleteLayerObject(layers_.GetLayer(index).Get());
  AddLayerObject(created.Get());
  // AddLayer puts the replacement on top, so it must be moved back. With A, B, C and index 2:
  // deleting C leaves A, B; adding X gives X, A, B; the move gives A, B, X.
  MoveLayerObject(created.Get(), index);
  // The new layer takes the replaced layer's entry: entry i stays layer i.
  layers_.RefreshChecks();
  SelectEntry(layers_, index);
  // The index is the same but the object is new, so the pages must be rebuilt for it.
  RebuildPages(index);
}

void CSymbolEditor::OnMoveLayer(int32_t step) {
  const int32_t index = layers_.ListIndex();
  const int32_t target = index + step;
  // Moving the top layer up or the bottom layer down does nothing: index 0 with step -1 gives
  // target -1.
  if (index < 0 || target < 0 || target >= layers_.ListCount()) return;
  MoveLayerObject(layers_.GetLayer(index).Get(), target);
  SelectEntry(layers_, target);
  layers_.RefreshChecks();
  // The layer's object has not changed, only its number, so this method records the new index
  // without rebuilding the pages.
  shownLayer_ = target;
  RedrawPreview();
}

void CSymbolEditor::OnCopyLayer() {
  const int32_t index = layers_.ListIndex();
  if (index < 0) return;
  com::ComPtr<IClone> layer;
  if (FAILED(com::QueryTo(layers_.GetLayer(index).Get(), &layer)) || !layer) return;
  com::ComPtr<IClone> copy;
  // A failed clone keeps the earlier copy. Cloning here, not on pasting, preserves the layer as it
  // was when copied.
  if (SUCCEEDED(layer->Clone(copy.ReleaseAndGetAddressOf())) && copy) copy_ = copy;
}

void CSymbolEditor::OnPasteLayer() {
  const int32_t index = layers_.ListIndex();
  if (!copy_ || index < 0) return;
  com::ComPtr<IClone> pasted;
  // Each paste clones the copy again, so pasting twice gives two independent layers.
  if (FAILED(copy_->Clone(pasted.ReleaseAndGetAddressOf())) || !pasted) return;
  AddLayerObject(pasted.Get());
  // The pasted layer takes the selected position and pushes that layer down: with A, B and index
  // 1, the result is A, pasted, B.
  MoveLayerObject(pasted.Get(), index);
  layers_.AddItem("");
  SelectEntry(layers_, index);
  layers_.RefreshChecks();
  // Needed although the index did not change, since another layer now stands at it.
  RebuildPages(index);
  SelectLayerType(index);
}

void CSymbolEditor::OnLayerSelected() {
  const int32_t index = layers_.ListIndex();
  // Ignores changes made by the code itself, an empty selection and a repeated click on the layer
  // already shown, which would rebuild the pages for nothing.
  if (quiet_ || index < 0 || index == shownLayer_) return;
  RebuildPages(index);
  SelectLayerType(index);
}

}  // namespace symbology
