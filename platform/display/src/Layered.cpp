/*
 * Keeps the layers of the layered marker, line and fill symbols, and draws the symbols by drawing
 * those layers. The list lives in the symbol's own properties as rows of layer, visible flag and
 * locked flag, and the methods reach it through a short-lived view from LayerRows. Edits check
 * their arguments, change the rows and then call Changed(), so a refused call leaves the list as
 * it was. Index 0 is the top layer: AddLayer puts new layers there, and VisibleLayers hands them
 * to both drawing methods from the bottom up.
 */
#include "display/Layered.h"

#include "Defaults.h"
#include "IndexedRows.h"

namespace display {
namespace {

// These names form the property keys, such as "LayerVisible.0", so values already stored under
// them are found only while the names stay the same.
constexpr const char* kLayerColumn = "Layer";
constexpr const char* kVisibleColumn = "LayerVisible";
constexpr const char* kLockedColumn = "LayerLocked";

// The column order is a contract with AddLayer, which passes its row's values in this order.
// Building the view also writes a "LayerCount" of 0 when there is none.
IndexedRows LayerRows(Properties& values) {
  return IndexedRows(values, "LayerCount", {kLayerColumn, kVisibleColumn, kLockedColumn});
}

std::string Operation(const char* interfaceName, std::string_view member) {
  return std::string(interfaceName) + "." + std::string(member);
}

}  // namespace

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::LayerCount(LONG* count) {
  if (HRESULT hr = com::InjectedResult(Operation(Derived::kLayersInterface, "LayerCount"));
      FAILED(hr))
    return hr;
  return com::Out(count, LayerRows(this->Values()).Count());
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::Layer(LONG index, LayerKind** layer) {
  // Checked first, so that the later failures leave the caller a null output.
  if (HRESULT hr = com::CheckOut(layer); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult(Operation(Derived::kLayersInterface, "Layer")); FAILED(hr))
    return hr;
  const IndexedRows rows = LayerRows(this->Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  // Layers are stored as plain IUnknown; the query turns one into the interface asked for and
  // gives the caller a reference of its own.
  const auto& held = std::get<com::ComPtr<IUnknown>>(*rows.At(kLayerColumn, index));
  return held->QueryInterface(LayerKind::kIid, reinterpret_cast<void**>(layer));
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::AddLayer(LayerKind* layer) {
  if (!layer) return E_POINTER;
  if (HRESULT hr = com::InjectedResult(Operation(Derived::kLayersInterface, "AddLayer"));
      FAILED(hr))
    return hr;
  IndexedRows rows = LayerRows(this->Values());
  // One object can't be in the list twice, because DeleteLayer and MoveLayer identify a layer by
  // the object and would reach only its first row.
  if (rows.Find(kLayerColumn, layer) >= 0) return E_INVALIDARG;
  // A new layer goes on top, visible and unlocked; the layers already there move down one index.
  // The flags are kept as int32_t, the type that Flag reads back with std::get.
  rows.Insert(0, {com::ComPtr<IUnknown>(layer), int32_t{VARIANT_TRUE}, int32_t{VARIANT_FALSE}});
  this->Changed();
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::DeleteLayer(LayerKind* layer) {
  if (!layer) return E_POINTER;
  if (HRESULT hr = com::InjectedResult(Operation(Derived::kLayersInterface, "DeleteLayer"));
      FAILED(hr))
    return hr;
  IndexedRows rows = LayerRows(this->Values());
  const int32_t index = rows.Find(kLayerColumn, layer);
  if (index < 0) return E_INVALIDARG;
  // Removes the flags together with the layer, so the layers below it move up one index and keep
  // their own flags.
  rows.Remove(index);
  this->Changed();
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::MoveLayer(LayerKind* layer, LONG index) {
  if (!layer) return E_POINTER;
  if (HRESULT hr = com::InjectedResult(Operation(Derived::kLayersInterface, "MoveLayer"));
      FAILED(hr))
    return hr;
  IndexedRows rows = LayerRows(this->Values());
  const int32_t from = rows.Find(kLayerColumn, layer);
  // Checked here because Move silently ignores a bad index, and the caller would get S_OK for a
  // move that never happened. `index` is the layer's place after the move, so Count() itself is
  // out of range.
  if (from < 0 || !rows.Has(index)) return E_INVALIDARG;
  rows.Move(from, index);
  this->Changed();
  return S_OK;
}

// Shared reader of the two flag columns; `operation` is the full name passed to InjectedResult,
// and `column` must be one of the flag columns, since std::get throws on a value of another type.
template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::Flag(std::string_view operation,
                                                               std::string_view column, LONG index,
                                                               VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
  const IndexedRows rows = LayerRows(this->Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  *value = static_cast<VARIANT_BOOL>(std::get<int32_t>(*rows.At(column, index)));
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::SetFlag(std::string_view operation,
                                                                  std::string_view column,
                                                                  LONG index, VARIANT_BOOL value) {
  if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
  IndexedRows rows = LayerRows(this->Values());
  if (!rows.Has(index)) return E_INVALIDARG;
  // Any nonzero input is stored as VARIANT_TRUE: a caller passing 1 reads back -1.
  rows.Set(column, index, int32_t{value ? VARIANT_TRUE : VARIANT_FALSE});
  this->Changed();
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::LayerVisible(LONG index,
                                                                       VARIANT_BOOL* visible) {
  return Flag("LayerVisibility.LayerVisible", kVisibleColumn, index, visible);
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::SetLayerVisible(LONG index,
                                                                          VARIANT_BOOL visible) {
  return SetFlag("LayerVisibility.SetLayerVisible", kVisibleColumn, index, visible);
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::LayerLocked(LONG index,
                                                                      VARIANT_BOOL* locked) {
  return Flag("LayerLock.LayerLocked", kLockedColumn, index, locked);
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::SetLayerLocked(LONG index,
                                                                         VARIANT_BOOL locked) {
  return SetFlag("LayerLock.SetLayerLocked", kLockedColumn, index, locked);
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::VisibleLayers(
    std::vector<com::ComPtr<ISymbol>>* layers) {
  const IndexedRows rows = LayerRows(this->Values());
  // Goes from the last row to row 0, so the top layer is painted last, over the others. After
  // adding A, B and C the rows are C, B, A and the drawing order is A, B, C.
  for (int32_t i = rows.Count() - 1; i >= 0; --i) {
    if (std::get<int32_t>(*rows.At(kVisibleColumn, i)) == VARIANT_FALSE) continue;
    com::ComPtr<ISymbol> symbol;
    const auto& held = std::get<com::ComPtr<IUnknown>>(*rows.At(kLayerColumn, i));
    // A visible layer that isn't an ISymbol fails the whole call instead of being left out; a
    // hidden one isn't asked.
    if (HRESULT hr = held.As(&symbol); FAILED(hr)) return hr;
    layers->push_back(symbol);
  }
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::DrawInRectangle(
    win::HDC dc, ITransformation* transformation, const win::RECT& rect) {
  std::vector<com::ComPtr<ISymbol>> layers;
  // The layers are gathered before any is drawn, so a failure here paints nothing, and the
  // vector's references keep them alive during the drawing. A failure in the loop below stops it,
  // with the lower layers already painted.
  if (HRESULT hr = VisibleLayers(&layers); FAILED(hr)) return hr;
  for (const auto& layer : layers)
    if (HRESULT hr = layer->DrawInRectangle(dc, transformation, rect); FAILED(hr)) return hr;
  return S_OK;
}

template <class Derived, class LayerKind, class... Interfaces>
HRESULT LayeredObject<Derived, LayerKind, Interfaces...>::Draw(win::HDC dc,
                                                               ITransformation* transformation,
                                                               IGeometry* geometry) {
  std::vector<com::ComPtr<ISymbol>> layers;
  if (HRESULT hr = VisibleLayers(&layers); FAILED(hr)) return hr;
  for (const auto& layer : layers)
    if (HRESULT hr = layer->Draw(dc, transformation, geometry); FAILED(hr)) return hr;
  return S_OK;
}

// The member templates are defined in this source file, so their code must be instantiated here,
// after the definitions; a further layered symbol class needs a line of its own.
template class LayeredObject<LayeredMarkerSymbolClass, MarkerSymbol, LayeredMarkerSymbol>;
template class LayeredObject<LayeredLineSymbolClass, ILineSymbol, ILineSymbol, LayeredLineSymbol>;
template class LayeredObject<LayeredFillSymbolClass, FillSymbol, FillSymbol, LayeredFillSymbol>;

HRESULT LayeredMarkerSymbolClass::FinalConstruct() {
  // Called for its effect: it writes the "LayerCount" of 0, so a new symbol has that property from
  // the start, not only after its layers are first used.
  LayerRows(Values());
  return MarkerDefaults().Into(Values());
}

HRESULT LayeredLineSymbolClass::FinalConstruct() {
  LayerRows(Values());
  return LineDefaults().Into(Values());
}

HRESULT LayeredFillSymbolClass::FinalConstruct() {
  LayerRows(Values());
  return FillDefaults().Into(Values());
}

}  // namespace display
