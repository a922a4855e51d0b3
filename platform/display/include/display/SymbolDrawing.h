// Drawing a symbol: its drawing calls made on the device context (pens, brushes, polygons, text,
// bitmaps: the toolkit's record of the device context holds them), and the record of symbol
// draws: each draw of a symbol into a device context, with the symbol's class and its place in
// pixels, in order, kept per device context beside its GDI calls.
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
// Draws `symbol` (of `symbolClass`) for real and records the draw: as a sample in `rect` (a
// marker or text at its centre, a line across its middle, a fill over it), clipped to `rect`;
// where `fit` holds, a marker larger than the rectangle, or a line wider, is scaled to fit.
// Sizes are points, drawn at the device context's resolution, or at a display
// transformation's (IDisplayTransformation) where `transformation` is one (a zoomed preview).
HRESULT DrawSymbolInRectangle(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                              const win::RECT& rect, bool fit = false,
                              ITransformation* transformation = nullptr);
// Draws `symbol` at or along `geometry` (as DevicePoints places it) and records the draw.
HRESULT DrawSymbolAlong(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                        ITransformation* transformation, IGeometry* geometry);
// Draws a text symbol as a sample at `point` and records the draw: its text (a sample text where
// it has none) centred on the point.
HRESULT DrawTextSampleAt(IUnknown* symbol, win::HDC dc, ITransformation* transformation,
                         IGeometry* point);
// Only the record of a draw of `symbolClass` in `rect`, or along `geometry`.
HRESULT RecordRectangleDraw(REFCLSID symbolClass, win::HDC dc, const win::RECT& rect);
HRESULT RecordGeometryDraw(REFCLSID symbolClass, win::HDC dc, ITransformation* transformation,
                           IGeometry* geometry);

}  // namespace display
