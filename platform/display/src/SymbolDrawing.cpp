/*
 * Paints symbols on a device context and records, for each context, what was drawn there. A draw
 * is recorded first and painted after, so nothing is painted when recording fails. A geometry
 * passes through MapPoints and DevicePoints to become a pixel shape in ShapeOf, while a sample in
 * a rectangle gets its shape from SampleShape; either then goes with a SymbolCanvas to a paint
 * function. The records live in one map for the whole process, and its lookups and changes are
 * made under a mutex.
 */
#include "display/SymbolDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "SymbolPainting.h"
#include "display/ClassIds.h"
#include "display/SymbolInterfaces.h"
#include "display/ViewInterfaces.h"
#include "geometry/Codes.h"

namespace display {
namespace {

constexpr const char* kSampleText = "AaBbYyZz";

// The mutex guards byDc, whose lists keep the draws in the order they were recorded.
struct DrawRecords {
  std::mutex mutex;
  std::map<win::HDC, std::vector<SymbolDraw>> byDc;
};

DrawRecords& Records() {
  // Built on first use, which the language makes happen once even when several threads arrive
  // together.
  static DrawRecords records;
  return records;
}

// Gives the geometry's map coordinates as x and y in turn. It asks for a point, then an envelope,
// then a collection of vertices; a geometry that answers to none of them is refused.
HRESULT MapPoints(IGeometry* geometry, std::vector<double>* xy) {
  if (com::ComPtr<IPoint> point;
      SUCCEEDED(geometry->QueryInterface(IPoint::kIid, point.ReleaseAndGetVoidAddress()))) {
    double x = 0, y = 0;
    if (HRESULT hr = point->QueryCoords(&x, &y); FAILED(hr)) return hr;
    *xy = {x, y};
    return S_OK;
  }
  if (com::ComPtr<IEnvelope> envelope;
      SUCCEEDED(geometry->QueryInterface(IEnvelope::kIid, envelope.ReleaseAndGetVoidAddress()))) {
    // An envelope becomes its four corners in order round the edge, so that they can serve as a
    // ring.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (HRESULT hr = envelope->QueryCoords(&xMin, &yMin, &xMax, &yMax); FAILED(hr)) return hr;
    *xy = {xMin, yMin, xMax, yMin, xMax, yMax, xMin, yMax};
    return S_OK;
  }
  com::ComPtr<IPointCollection> vertices;
  if (FAILED(geometry->QueryInterface(IPointCollection::kIid, vertices.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;  // nothing to place a symbol at
  int32_t count = 0;
  if (HRESULT hr = vertices->PointCount(&count); FAILED(hr)) return hr;
  xy->clear();
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPoint> vertex;
    double x = 0, y = 0;
    if (HRESULT hr = vertices->Point(i, vertex.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (HRESULT hr = vertex->QueryCoords(&x, &y); FAILED(hr)) return hr;
    xy->push_back(x);
    xy->push_back(y);
  }
  return S_OK;
}

// The right and bottom sides are the largest coordinates themselves, so a single point gives a
// rectangle of no size. No points give the default rectangle.
win::RECT Bounds(const std::vector<win::POINT>& points) {
  win::RECT bounds;
  if (points.empty()) return bounds;
  bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (const win::POINT& p : points) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

// The shape in pixels of what a symbol is drawn at in a sample rectangle: a marker or text at
// its centre, a line across its middle, a fill over it.
PixelShape SampleShape(IUnknown* symbol, const win::RECT& rect) {
  const double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  const PixelPoint centre{(left + right) / 2, (top + bottom) / 2};
  // Tells a symbol's kind by the interfaces it answers to; the pointer obtained is dropped at
  // once.
  auto answers = [&](REFIID iid) {
    com::ComPtr<IUnknown> as;
    return SUCCEEDED(symbol->QueryInterface(iid, as.ReleaseAndGetVoidAddress()));
  };
  // Two pixels of margin, or a quarter of the side where that is less: a rectangle 4 pixels wide
  // gets 1, so the shape does not turn inside out.
  const double inset = std::min({2.0, (right - left) / 4, (bottom - top) / 4});
  if (answers(ILineSymbol::kIid))
    return {PixelShape::kLine, {{left + inset, centre.y}, {right - inset, centre.y}}};
  if (answers(FillSymbol::kIid) || answers(ColorRamp::kIid))
    return {PixelShape::kRing,
            {{left + inset, top + inset},
             {right - inset, top + inset},
             {right - inset, bottom - inset},
             {left + inset, bottom - inset}}};
  // Whatever is neither a line, a fill nor a colour ramp is treated as a marker or text.
  return {PixelShape::kPoint, {centre}};
}

HRESULT ShapeOf(ITransformation* transformation, IGeometry* geometry, PixelShape* shape) {
  std::vector<win::POINT> points;
  if (HRESULT hr = DevicePoints(transformation, geometry, &points); FAILED(hr)) return hr;
  int32_t type = 0;
  geometry->GeometryType(&type);
  com::ComPtr<IEnvelope> envelope;
  const bool isEnvelope =
      SUCCEEDED(geometry->QueryInterface(IEnvelope::kIid, envelope.ReleaseAndGetVoidAddress()));
  // A single point counts as a point whatever the geometry's type. An envelope is known by its
  // interface and is drawn as a ring, like a polygon; the rest become lines.
  shape->kind = points.size() == 1                                 ? PixelShape::kPoint
                : isEnvelope || type == geometry::kGeometryPolygon ? PixelShape::kRing
                                                                   : PixelShape::kLine;
  shape->points.clear();
  for (const win::POINT& p : points)
    shape->points.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return S_OK;
}

// Where a fitted sample is asked for: the scale that brings a marker's size or a line's width
// within the rectangle.
double FitScale(IUnknown* symbol, const SymbolCanvas& canvas, const PixelShape& shape,
                const win::RECT& rect) {
  com::ComPtr<IPropertyObject> object;
  if (FAILED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    return 1;
  // The shorter side less a pixel at each edge. A rectangle of 20 by 30 leaves 18, so a marker of
  // 36 pixels is scaled by 0.5.
  const double room = std::min(rect.right - rect.left, rect.bottom - rect.top) - 2.0;
  // Must be measured before the canvas gets its new scale, since Pixels includes the scale already
  // set.
  const double extent =
      canvas.Pixels(shape.kind == PixelShape::kPoint ? NumberIn(object->Values(), "Size")
                                                     : NumberIn(object->Values(), "Width"));
  // Samples are only ever made smaller; one that fits keeps its size, and fills are not scaled.
  if (shape.kind == PixelShape::kRing || room <= 0 || extent <= room) return 1;
  return room / extent;
}

// A text symbol's sample: its text, or a sample text where it has none, centred.
HRESULT PaintTextSample(IUnknown* symbol, SymbolCanvas& canvas, const PixelShape& shape) {
  com::ComPtr<IPropertyObject> object;
  if (FAILED(symbol->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    return S_OK;
  // The alignments are overwritten whatever the symbol holds, its text only where that is empty.
  Properties sample = object->Values();
  if (TextIn(sample, "Text").empty()) sample.insert_or_assign("Text", std::string(kSampleText));
  sample.insert_or_assign("HorizontalAlignment", int32_t{1});
  sample.insert_or_assign("VerticalAlignment", int32_t{1});
  return PaintText(sample, canvas, shape);
}

// The record of the draw, then the symbol painted along the geometry's pixels by `paint`.
HRESULT DrawAlongWith(HRESULT (*paint)(IUnknown*, SymbolCanvas&, const PixelShape&),
                      IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                      ITransformation* transformation, IGeometry* geometry) {
  // Recording comes first, and its failure, such as a null device context or a geometry without
  // points to read, ends the draw before a canvas is made.
  if (HRESULT hr = RecordGeometryDraw(symbolClass, dc, transformation, geometry); FAILED(hr))
    return hr;
  PixelShape shape;
  if (HRESULT hr = ShapeOf(transformation, geometry, &shape); FAILED(hr)) return hr;
  SymbolCanvas canvas(dc);
  return paint(symbol, canvas, shape);
}

}  // namespace

const std::vector<SymbolDraw>& RecordedSymbolDraws(win::HDC dc) {
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  // A context with no draws yet gets an empty list here.
  return records.byDc[dc];
}

void ClearRecordedSymbolDraws(win::HDC dc) {
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  // The list is emptied but stays in the map, so a reference obtained from RecordedSymbolDraws
  // still names it.
  records.byDc[dc].clear();
}

HRESULT RecordSymbolDraw(win::HDC dc, SymbolDraw draw) {
  if (!dc) return E_INVALIDARG;
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  records.byDc[dc].push_back(std::move(draw));
  return S_OK;
}

HRESULT DevicePoints(ITransformation* transformation, IGeometry* geometry,
                     std::vector<win::POINT>* points) {
  if (!geometry || !points) return E_POINTER;
  std::vector<double> xy;
  if (HRESULT hr = MapPoints(geometry, &xy); FAILED(hr)) return hr;
  // Coordinates come in pairs, so there are half as many points as values; point i sits at 2 * i
  // and 2 * i + 1 in both arrays.
  const int32_t count = static_cast<int32_t>(xy.size() / 2);
  std::vector<int32_t> device(xy.size());
  if (transformation) {
    if (HRESULT hr =
            transformation->TransformPointsFI(kTransformToDevice, count, xy.data(), device.data());
        FAILED(hr))
      return hr;
  } else {
    // Without a transformation the coordinates are taken as pixels already and only rounded, 10.6
    // to 11.
    std::transform(xy.begin(), xy.end(), device.begin(),
                   [](double v) { return static_cast<int32_t>(std::lround(v)); });
  }
  // The caller's list is touched only here, after every step that can fail.
  points->clear();
  for (int32_t i = 0; i < count; ++i) points->push_back({device[2 * i], device[2 * i + 1]});
  return S_OK;
}

HRESULT RecordRectangleDraw(REFCLSID symbolClass, win::HDC dc, const win::RECT& rect) {
  // A rectangle draw is recorded with an empty list of points.
  return RecordSymbolDraw(dc, {symbolClass, rect, {}});
}

HRESULT RecordGeometryDraw(REFCLSID symbolClass, win::HDC dc, ITransformation* transformation,
                           IGeometry* geometry) {
  if (!dc) return E_INVALIDARG;
  std::vector<win::POINT> points;
  if (HRESULT hr = DevicePoints(transformation, geometry, &points); FAILED(hr)) return hr;
  // The bounds are taken before the points are moved into the record.
  const win::RECT bounds = Bounds(points);
  return RecordSymbolDraw(dc, {symbolClass, bounds, std::move(points)});
}

HRESULT DrawSymbolInRectangle(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                              const win::RECT& rect, bool fit, ITransformation* transformation) {
  // The request is recorded even when there is no symbol or the rectangle is empty; those cases
  // then return success without painting.
  if (HRESULT hr = RecordRectangleDraw(symbolClass, dc, rect); FAILED(hr)) return hr;
  if (!symbol || rect.right <= rect.left || rect.bottom <= rect.top) return S_OK;
  SymbolCanvas canvas(dc);
  PixelShape shape = SampleShape(symbol, rect);
  // Fitting replaces the zoom below; the two scales are not combined.
  if (fit) canvas.SetScale(FitScale(symbol, canvas, shape, rect));
  // A display transformation's resolution, against the device context's, zooms the sample.
  com::ComPtr<IDisplayTransformation> display;
  double dpi = 0;
  if (!fit && transformation &&
      SUCCEEDED(transformation->QueryInterface(IDisplayTransformation::kIid,
                                               display.ReleaseAndGetVoidAddress())) &&
      SUCCEEDED(display->Resolution(&dpi)) && dpi > 0)
    canvas.SetScale(dpi / std::max(win::GetDeviceCaps(dc, win::LOGPIXELSY), 1));
  // Markers and wide lines may reach past the rectangle, so painting is clipped to it. The result
  // is held until Restore has run, so a failed paint leaves no clip behind.
  const int saved = canvas.SaveAndClip(rect.left, rect.top, rect.right, rect.bottom);
  // A sample text's callout points its leader at the rectangle's lower left corner.
  if (symbolClass == kClsidTextSymbol) {
    const double inset =
        std::min({4.0, (rect.right - rect.left) / 4.0, (rect.bottom - rect.top) / 4.0});
    // Added as a second point after the centre; the shape's kind stays a point.
    shape.points.push_back({rect.left + inset, rect.bottom - inset});
  }
  const HRESULT hr = symbolClass == kClsidTextSymbol ? PaintTextSample(symbol, canvas, shape)
                                                     : PaintSymbol(symbol, canvas, shape);
  canvas.Restore(saved);
  return hr;
}

HRESULT DrawSymbolAlong(IUnknown* symbol, REFCLSID symbolClass, win::HDC dc,
                        ITransformation* transformation, IGeometry* geometry) {
  // The symbol's own kind does not choose the shape here: the geometry alone makes it a point,
  // line or ring.
  return DrawAlongWith(PaintSymbol, symbol, symbolClass, dc, transformation, geometry);
}

HRESULT DrawTextSampleAt(IUnknown* symbol, win::HDC dc, ITransformation* transformation,
                         IGeometry* point) {
  if (!symbol || !point) return E_POINTER;
  // Paints as the rectangle sample does, with the stand-by text and centring, but at the given
  // geometry and without a clip or a scale.
  return DrawAlongWith(PaintTextSample, symbol, kClsidTextSymbol, dc, transformation, point);
}

}  // namespace display
