/*
 * Draws symbols at places given in pixels. The text and line functions turn pixels into map points
 * through the transformation, build a point or polyline from them, and hand the symbol that
 * geometry with the same transformation; DrawSymbol passes its rectangle on as it is. The line and
 * rectangle functions also note their option in a list per device context, which can be read back
 * and cleared. A null symbol gives E_POINTER before anything is noted.
 */
#include "glimra/SymbolDraw.h"

#include <map>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"
#include "display/ViewInterfaces.h"
#include "geometry/Codes.h"

namespace glimra {

namespace {

// One map serves the whole process, keyed by device context handle; a list grows until
// ClearRecordedDrawOptions erases it.
std::map<win::HDC, std::vector<int32_t>>& DrawOptionsByDc() {
  static std::map<win::HDC, std::vector<int32_t>> options;
  return options;
}

// The point in map units that `transformation` shows at the pixel (`x`, `y`); the pixel itself
// without one.
HRESULT MapPointAtPixel(int32_t x, int32_t y, ITransformation* transformation, IPoint* point) {
  const int32_t pixel[2] = {x, y};
  double map[2] = {static_cast<double>(x), static_cast<double>(y)};
  if (transformation) {
    if (HRESULT hr = transformation->TransformPointsIF(kTransformToMap, 1, pixel, map); FAILED(hr))
      return hr;
  }
  return point->PutCoords(map[0], map[1]);
}

// Draws the symbol along a polyline through the pixels, shown through `transformation`.
HRESULT DrawAlongPixels(IUnknown* symbol, win::HDC dc, int32_t option,
                        ITransformation* transformation,
                        const std::vector<std::pair<int32_t, int32_t>>& vertices) {
  if (!symbol) return E_POINTER;
  // The option is noted before the symbol is asked for ISymbol, so a drawing that fails further on
  // still leaves its entry.
  DrawOptionsByDc()[dc].push_back(option);
  com::ComPtr<ISymbol> drawn;
  if (HRESULT hr = symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  com::ComPtr<IPointCollection> line;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPolyline, &line); FAILED(hr)) return hr;
  for (const auto& [x, y] : vertices) {
    com::ComPtr<IPoint> vertex;
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &vertex); FAILED(hr)) return hr;
    // Vertices are stored in map units because Draw receives the same transformation and brings
    // them back to the pixels.
    if (HRESULT hr = MapPointAtPixel(x, y, transformation, vertex.Get()); FAILED(hr)) return hr;
    if (HRESULT hr = line->AddPoint(vertex.Get()); FAILED(hr)) return hr;
  }
  com::ComPtr<IGeometry> geometry = line.As<IGeometry>();
  if (!geometry) return E_NOINTERFACE;
  return drawn->Draw(dc, transformation, geometry.Get());
}

}  // namespace

HRESULT DrawTextSymbol(IUnknown* symbol, win::HDC dc, int32_t x, int32_t y,
                       ITransformation* transformation) {
  if (!symbol) return E_POINTER;
  com::ComPtr<ITextSymbol> text;
  if (HRESULT hr = symbol->QueryInterface(ITextSymbol::kIid, text.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  com::ComPtr<IPoint> at;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &at); FAILED(hr)) return hr;
  if (HRESULT hr = MapPointAtPixel(x, y, transformation, at.Get()); FAILED(hr)) return hr;
  return display::DrawTextSampleAt(text.Get(), dc, transformation, at.As<IGeometry>().Get());
}

HRESULT DrawStraightLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                               ITransformation* transformation) {
  // The line runs at half height, rounded down: top 10 and bottom 31 give 10 + 21 / 2 = 20.
  const int32_t middle = rect.top + (rect.bottom - rect.top) / 2;
  return DrawAlongPixels(symbol, dc, option, transformation,
                         {{rect.left, middle}, {rect.right, middle}});
}

HRESULT DrawJaggedLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                             ITransformation* transformation) {
  // Three strokes go up, down and up again. For left 0 and width 100 the vertices lie at x = 0,
  // 33, 66 and 100; the last uses rect.right itself, so rounding never shortens the line.
  const int32_t width = rect.right - rect.left;
  return DrawAlongPixels(symbol, dc, option, transformation,
                         {{rect.left, rect.bottom},
                          {rect.left + width / 3, rect.top},
                          {rect.left + 2 * width / 3, rect.bottom},
                          {rect.right, rect.top}});
}

HRESULT DrawSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                   ITransformation* transformation) {
  if (!symbol) return E_POINTER;
  DrawOptionsByDc()[dc].push_back(option);
  com::ComPtr<ISymbol> drawn;
  if (HRESULT hr = symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  return drawn->DrawInRectangle(dc, transformation, rect);
}

const std::vector<int32_t>& RecordedDrawOptions(win::HDC dc) {
  // A context without entries gets an empty list here. The reference holds while further options
  // are added, but not after ClearRecordedDrawOptions for the same context.
  return DrawOptionsByDc()[dc];
}

void ClearRecordedDrawOptions(win::HDC dc) {
  DrawOptionsByDc().erase(dc);
}

}  // namespace glimra
