// The layered marker, line and fill symbols, property objects: a symbol of its kind made of
// layers of that kind, layer 0 on top. A layered symbol draws its visible layers, bottom layer
// first; its own kind properties (a marker's size, a line's width, ...) are its own.
#pragma once

#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

template <class Derived, class LayerKind, class... Interfaces>
class LayeredObject : public SymbolObject<Derived, Interfaces..., LayerVisibility, LayerLock> {
 public:
  HRESULT LayerCount(LONG* count) override;
  HRESULT Layer(LONG index, LayerKind** layer) override;
  // At index 0, visible and unlocked; a layer of the symbol already is E_INVALIDARG.
  HRESULT AddLayer(LayerKind* layer) override;
  HRESULT DeleteLayer(LayerKind* layer) override;
  HRESULT MoveLayer(LayerKind* layer, LONG index) override;
  HRESULT LayerVisible(LONG index, VARIANT_BOOL* visible) override;
  HRESULT SetLayerVisible(LONG index, VARIANT_BOOL visible) override;
  HRESULT LayerLocked(LONG index, VARIANT_BOOL* locked) override;
  HRESULT SetLayerLocked(LONG index, VARIANT_BOOL locked) override;

  HRESULT DrawInRectangle(win::HDC dc, ITransformation* transformation,
                          const win::RECT& rect) override;
  HRESULT Draw(win::HDC dc, ITransformation* transformation, IGeometry* geometry) override;

 private:
  // The visible layers' ISymbol, bottom first.
  HRESULT VisibleLayers(std::vector<com::ComPtr<ISymbol>>* layers);
  HRESULT Flag(std::string_view operation, std::string_view column, LONG index,
               VARIANT_BOOL* value);
  HRESULT SetFlag(std::string_view operation, std::string_view column, LONG index,
                  VARIANT_BOOL value);
};

class LayeredMarkerSymbolClass
    : public LayeredObject<LayeredMarkerSymbolClass, MarkerSymbol, LayeredMarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidLayeredMarkerSymbol;
  static constexpr const char* kDescription = "MultiLayerMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Multi-Layer Marker Symbol";
  static constexpr const char* kLayersInterface = "LayeredMarkerSymbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
};

class LayeredLineSymbolClass
    : public LayeredObject<LayeredLineSymbolClass, ILineSymbol, ILineSymbol, LayeredLineSymbol> {
 public:
  static constexpr GUID kClsid = kClsidLayeredLineSymbol;
  static constexpr const char* kDescription = "MultiLayerLineSymbol Class";
  static constexpr const char* kDisplayName = "Multi-Layer Line Symbol";
  static constexpr const char* kLayersInterface = "LayeredLineSymbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
};

class LayeredFillSymbolClass
    : public LayeredObject<LayeredFillSymbolClass, FillSymbol, FillSymbol, LayeredFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidLayeredFillSymbol;
  static constexpr const char* kDescription = "MultiLayerFillSymbol Class";
  static constexpr const char* kDisplayName = "Multi-Layer Fill Symbol";
  static constexpr const char* kLayersInterface = "LayeredFillSymbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
};

}  // namespace display
