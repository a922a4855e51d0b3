// SymbolObject: a property object that is a symbol. Drawing draws it from its properties and
// records the draw with the class and its place (SymbolDrawing.h).
#pragma once

#include "display/PropertyObject.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"

namespace display {

template <class Derived, class... Interfaces>
class SymbolObject : public PropertyObject<Derived, ISymbol, Interfaces...> {
 public:
  HRESULT DrawInRectangle(win::HDC dc, ITransformation* transformation,
                          const win::RECT& rect) override {
    return DrawSymbolInRectangle(static_cast<ISymbol*>(this), Derived::kClsid, dc, rect, false,
                                 transformation);
  }
  HRESULT Draw(win::HDC dc, ITransformation* transformation, IGeometry* geometry) override {
    return DrawSymbolAlong(static_cast<ISymbol*>(this), Derived::kClsid, dc, transformation,
                           geometry);
  }
};

}  // namespace display

// The members of MarkerSymbol, ILineSymbol and FillSymbol in a class answering them.
#define DISPLAY_MARKER_SYMBOL_MEMBERS                  \
  DISPLAY_VALUE_MEMBERS(MarkerSymbol, double, Size)    \
  DISPLAY_OBJECT_MEMBERS(MarkerSymbol, IColor, Color)  \
  DISPLAY_VALUE_MEMBERS(MarkerSymbol, double, Angle)   \
  DISPLAY_VALUE_MEMBERS(MarkerSymbol, double, XOffset) \
  DISPLAY_VALUE_MEMBERS(MarkerSymbol, double, YOffset)

#define DISPLAY_LINE_SYMBOL_MEMBERS                  \
  DISPLAY_OBJECT_MEMBERS(ILineSymbol, IColor, Color) \
  DISPLAY_VALUE_MEMBERS(ILineSymbol, double, Width)

#define DISPLAY_FILL_SYMBOL_MEMBERS                 \
  DISPLAY_OBJECT_MEMBERS(FillSymbol, IColor, Color) \
  DISPLAY_OBJECT_MEMBERS(FillSymbol, ILineSymbol, Outline)
