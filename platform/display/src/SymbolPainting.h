// SymbolPainting: each symbol class's drawing, from its properties, onto a SymbolCanvas at or
// along a shape in pixels. A class draws what fits its kind of shape (a marker at a point or at
// a line's or ring's vertices... see each painter) and nothing for another.
#pragma once

#include <string>
#include <string_view>

#include "SymbolCanvas.h"
#include "display/PropertyObject.h"

namespace display {

using Painter = HRESULT (*)(const Properties& values, SymbolCanvas& canvas,
                            const PixelShape& shape);

// The painter of a class, from its row of the class table (ClassTable.cpp); null for a class
// drawn otherwise (layered symbols draw their layers).
Painter PainterOf(REFCLSID symbolClass);

// Reading a class's properties (the fallback where the property is missing or of another type).
double NumberIn(const Properties& values, std::string_view name, double fallback = 0);
int32_t IntegerIn(const Properties& values, std::string_view name, int32_t fallback = 0);
bool FlagIn(const Properties& values, std::string_view name);
std::string TextIn(const Properties& values, std::string_view name);
com::ComPtr<IUnknown> ObjectIn(const Properties& values, std::string_view name);
// The colour object's colour; win::CLR_INVALID where there is none ("no colour").
win::COLORREF ColorIn(const Properties& values, std::string_view name);
// The font object's description at `points` (0: the font's own size) in pixels on the canvas;
// a default face where the object holds none.
win::LOGFONTW FontIn(const Properties& values, std::string_view name, const SymbolCanvas& canvas,
                     double points);
// The picture object's bitmap; 0 where there is none or it is not a bitmap.
win::HBITMAP BitmapIn(const Properties& values, std::string_view name);

// A picture symbol's picture ("Picture") as drawn: a picture of one bit a pixel shows its first
// colour's pixels in the foreground colour ("Color") and the others in the background colour
// ("BackgroundColor"), the two exchanged where "Swap" holds, a colour that is none leaving its
// pixels out; other pictures show their own pixels, leaving "TransparentColor" out.
class PictureInColors {
 public:
  explicit PictureInColors(const Properties& values);
  ~PictureInColors();
  PictureInColors(const PictureInColors&) = delete;
  PictureInColors& operator=(const PictureInColors&) = delete;

  // Null where the symbol has no bitmap.
  win::HBITMAP Bitmap() const { return bitmap_; }
  const win::BitmapData* Data() const { return bitmap_ ? win::GetBitmapData(bitmap_) : nullptr; }
  // The colour left out; win::CLR_INVALID for none.
  win::COLORREF Transparent() const { return transparent_; }

 private:
  win::HBITMAP bitmap_ = 0;
  win::HBITMAP recoloured_ = 0;
  win::COLORREF transparent_ = win::CLR_INVALID;
};

// Paints a symbol held by another (an outline, a marker along a line, a layer): through its
// painter, else through its own ISymbol::Draw with the shape as pixels.
HRESULT PaintSymbol(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape);
// Paints a marker at `at` turned by a further `angle` degrees (markers along lines).
HRESULT PaintMarkerTurned(IUnknown* marker, SymbolCanvas& canvas, PixelPoint at, double angle);

// The painters (MarkerPainting.cpp, LinePainting.cpp, FillPainting.cpp, TextPainting.cpp,
// ChartPainting.cpp).
HRESULT PaintSimpleMarker(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintCharacterMarker(const Properties& values, SymbolCanvas& canvas,
                             const PixelShape& shape);
HRESULT PaintArrowMarker(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintPictureMarker(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintSimpleLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintCartographicLine(const Properties& values, SymbolCanvas& canvas,
                              const PixelShape& shape);
HRESULT PaintHashLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintMarkerLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintPictureLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintDecorationElement(const Properties& values, SymbolCanvas& canvas,
                               const PixelShape& shape);
HRESULT PaintSimpleFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintLineFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintMarkerFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintGradientFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintPictureFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintText(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintBarChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintPieChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
HRESULT PaintStackedChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);
// A colour ramp as bands of its colours across the ring (gallery previews).
HRESULT PaintColorRamp(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);

// The colour `place` (0 to 1) of the way along a ramp held as `ramp` (its two ends).
win::COLORREF RampColorAt(IUnknown* ramp, double place);
// The marker's own place: the point moved by its offsets, for markers at a point.
PixelPoint MarkerCentre(const Properties& values, const SymbolCanvas& canvas, PixelPoint at);
// The points a marker-kind symbol is drawn at: the point, or a line's or ring's vertices.
const PixelPath& MarkerPoints(const PixelShape& shape);
// The line's outline drawn along a ring (fills), closed.
HRESULT PaintOutline(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape);

}  // namespace display
