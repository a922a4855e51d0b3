// The solid stroke and the fill patterns.
#include <cmath>
#include <functional>

#include "PixelGeometry.h"
#include "display/SymbolLayers.h"
#include "geometry/Codes.h"

namespace display {
namespace {

// The geometry's vertices in pixels and the device context, for a drawing part.
HRESULT PixelsToDraw(IGeometry* geometry, IDrawingDisplay* display, LONG* type,
                     std::vector<win::POINT>* pixels, win::HDC* dc) {
  // Callers get the type and pixels only after both the vertices and the device context have been
  // obtained, so on a failure those two keep their starting values.
  if (!geometry || !display) return E_POINTER;
  MapVertices vertices;
  if (HRESULT hr = ReadVertices(geometry, &vertices); FAILED(hr)) return hr;
  if (HRESULT hr = display->DeviceContext(dc); FAILED(hr)) return hr;
  *type = vertices.type;
  *pixels = ToPixels(display, vertices);
  return S_OK;
}

// Rounds to the nearest whole pixel, halves away from zero: 0.5 gives 1 and 0.4 gives 0. A spacing
// that rounds to 0 reaches FillPixelRing as 0, which fills every pixel row.
int PixelsOf(IDrawingDisplay* display, double points) {
  double pixels = 0;
  display->PointsToPixels(points, &pixels);
  return static_cast<int>(std::lround(pixels));
}

// Fills a polygon with lines `spacing` points apart (0: every pixel row), as FillPixelRing.
HRESULT FillPolygonOnDisplay(IGeometry* geometry, IDrawingDisplay* display, double spacing,
                             double angle, const std::function<win::COLORREF(double)>& colorAt) {
  LONG type = 0;
  std::vector<win::POINT> ring;
  win::HDC dc = 0;
  if (HRESULT hr = PixelsToDraw(geometry, display, &type, &ring, &dc); FAILED(hr)) return hr;
  // A fill has no meaning for points or lines, so they succeed with nothing drawn.
  if (type != geometry::kGeometryPolygon) return S_OK;
  FillPixelRing(dc, ring, PixelsOf(display, spacing), angle, colorAt);
  return S_OK;
}

}  // namespace

// Each row gives id, shown name, type and default. The table is built on the first call and lives
// until the program ends, so callers may keep the reference.
const std::vector<GraphicAttributeSpec>& SolidStrokeClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kWidth, "Width", kAttributeSize, 1},
      {kColor, "Color", kAttributeColor, 0},
  };
  return attributes;
}

HRESULT SolidStrokeClass::Draw(IGeometry* geometry, IDrawingDisplay* display) {
  LONG type = 0;
  std::vector<win::POINT> pixels;
  win::HDC dc = 0;
  if (HRESULT hr = PixelsToDraw(geometry, display, &type, &pixels, &dc); FAILED(hr)) return hr;
  // Polygons are accepted too: their vertices are stroked as a path. Other geometry types succeed
  // without drawing.
  if (type != geometry::kGeometryPolyline && type != geometry::kGeometryPolygon) return S_OK;
  DrawPixelPath(dc, pixels, PixelsOf(display, Number(kWidth)),
                ColorOfObject(Object<IUnknown>(kColor).Get()));
  return S_OK;
}

const std::vector<GraphicAttributeSpec>& SolidColorPatternClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kColor, "Color", kAttributeColor, static_cast<double>(win::RGB(128, 128, 128))},
  };
  return attributes;
}

HRESULT SolidColorPatternClass::Draw(IGeometry* geometry, IDrawingDisplay* display) {
  // Read once, before the fill starts. The callback captures it by reference, so it must not be
  // kept after this call returns.
  const win::COLORREF color = ColorOfObject(Object<IUnknown>(kColor).Get());
  return FillPolygonOnDisplay(geometry, display, 0, 0, [&](double) { return color; });
}

const std::vector<GraphicAttributeSpec>& HatchPatternClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kColor, "Color", kAttributeColor, 0},
      {kAngle, "Angle", kAttributeAngle, 45},
      {kSeparation, "Separation", kAttributeSize, 5},
  };
  return attributes;
}

HRESULT HatchPatternClass::Draw(IGeometry* geometry, IDrawingDisplay* display) {
  const win::COLORREF color = ColorOfObject(Object<IUnknown>(kColor).Get());
  // The separation goes in as points and becomes whole pixels in FillPolygonOnDisplay.
  return FillPolygonOnDisplay(geometry, display, Number(kSeparation), Number(kAngle),
                              [&](double) { return color; });
}

const std::vector<GraphicAttributeSpec>& GradientPatternClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kColor1, "Color 1", kAttributeColor, static_cast<double>(win::RGB(255, 255, 255))},
      {kColor2, "Color 2", kAttributeColor, 0},
      {kAngle, "Angle", kAttributeAngle, 0},
      {kIntervals, "Intervals", kAttributeInteger, 5},
  };
  return attributes;
}

HRESULT GradientPatternClass::Draw(IGeometry* geometry, IDrawingDisplay* display) {
  const win::COLORREF from = ColorOfObject(Object<IUnknown>(kColor1).Get());
  const win::COLORREF to = ColorOfObject(Object<IUnknown>(kColor2).Get());
  // At least one interval, so that the band arithmetic below never works with zero or a negative
  // count.
  const double intervals = std::max(Number(kIntervals), 1.0);
  return FillPolygonOnDisplay(geometry, display, 0, Number(kAngle), [&](double place) {
    // Turns a place from 0 to 1 into a band number. With 5 intervals, place 0.5 falls in band 2
    // and blends 2/4 = 0.5; place 1 would give band 5, so it is held to 4, which is exactly Color
    // 2. A single interval would divide by zero, so it takes Color 1 throughout.
    const double band = std::min(std::floor(place * intervals), intervals - 1);
    return Blend(from, to, intervals > 1 ? band / (intervals - 1) : 0.0);
  });
}

}  // namespace display
