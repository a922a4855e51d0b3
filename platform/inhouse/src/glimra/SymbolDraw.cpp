#include "glimra/SymbolDraw.h"

#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "geometry/Codes.h"

namespace glimra {

namespace {

// Draws the symbol along a polyline through the points (pixels; no transformation).
HRESULT DrawAlongPixels(IUnknown* symbol, win::HDC dc,
                        const std::vector<std::pair<double, double>>& vertices) {
  if (!symbol) return E_POINTER;
  com::ComPtr<ISymbol> drawn;
  if (HRESULT hr = symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  com::ComPtr<IPointCollection> line;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPolyline, &line); FAILED(hr)) return hr;
  for (const auto& [x, y] : vertices) {
    com::ComPtr<IPoint> vertex;
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &vertex); FAILED(hr)) return hr;
    vertex->PutCoords(x, y);
    if (HRESULT hr = line->AddPoint(vertex.Get()); FAILED(hr)) return hr;
  }
  com::ComPtr<IGeometry> geometry = line.As<IGeometry>();
  if (!geometry) return E_NOINTERFACE;
  return drawn->Draw(dc, nullptr, geometry.Get());
}

}  // namespace

HRESULT DrawStraightLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect) {
  const double middle = (rect.top + rect.bottom) / 2.0;
  return DrawAlongPixels(symbol, dc, {{rect.left, middle}, {rect.right, middle}});
}

HRESULT DrawJaggedLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect) {
  const double width = rect.right - rect.left;
  return DrawAlongPixels(symbol, dc,
                         {{rect.left, rect.bottom},
                          {rect.left + width / 3, rect.top},
                          {rect.left + 2 * width / 3, rect.bottom},
                          {rect.right, rect.top}});
}

HRESULT DrawSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t,
                   ITransformation* transformation) {
  if (!symbol) return E_POINTER;
  com::ComPtr<ISymbol> drawn;
  if (HRESULT hr = symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  return drawn->DrawInRectangle(dc, transformation, rect);
}

}  // namespace glimra
