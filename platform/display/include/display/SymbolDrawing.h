// The record of symbol draws: each draw of a symbol into a device context, with the symbol's
// class and its place in pixels, in order, kept per device context beside its GDI calls.
#pragma once

#include <vector>

#include "com/Guid.h"
#include "geometry/GeometryInterfaces.h"
#include "win/Gdi.h"

namespace display {

struct SymbolDraw {
  CLSID symbolClass;
  win::RECT rect;                  // the rectangle drawn in, or the bounds of the points
  std::vector<win::POINT> points;  // a geometry's vertices; empty for a rectangle
};

const std::vector<SymbolDraw>& RecordedSymbolDraws(win::HDC dc);
void ClearRecordedSymbolDraws(win::HDC dc);

// For the symbols: records a draw into `dc` (E_INVALIDARG for no device context).
HRESULT RecordSymbolDraw(win::HDC dc, SymbolDraw draw);
// The geometry's vertices in pixels: a point, an envelope's corners or a geometry's vertices,
// through `transformation` (null: map units are pixels).
HRESULT DevicePoints(ITransformation* transformation, IGeometry* geometry,
                     std::vector<win::POINT>* points);
// A draw of `symbolClass` in `rect`, or along `geometry`.
HRESULT RecordRectangleDraw(REFCLSID symbolClass, win::HDC dc, const win::RECT& rect);
HRESULT RecordGeometryDraw(REFCLSID symbolClass, win::HDC dc, ITransformation* transformation,
                           IGeometry* geometry);

}  // namespace display
