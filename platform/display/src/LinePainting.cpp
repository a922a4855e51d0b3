// The lines' drawing: along a line, or around a ring (closed); nothing at a point. A line's
// template gives its dashes (cartographic) or the places of its hashes and markers; with none,
// hashes and markers repeat at a step of their own size.
#include <algorithm>
#include <cmath>
#include <string>

#include "SymbolPainting.h"
#include "display/SymbolInterfaces.h"

namespace display {
namespace {

// The most hashes, markers or pictures one line draws: beyond, a line is longer than any
// display shows.
constexpr double kMostPlaces = 4096;

// The shape's path, closed around a ring; empty at a point.
PixelPath PathOf(const PixelShape& shape) {
  if (shape.kind == PixelShape::kPoint) return {};
  PixelPath path = shape.points;
  if (shape.kind == PixelShape::kRing && !path.empty()) path.push_back(path.front());
  return path;
}

// LineProperties' flip and offset applied to the path.
PixelPath PlacedPath(const Properties& values, const SymbolCanvas& canvas,
                     const PixelShape& shape) {
  PixelPath path = PathOf(shape);
  if (FlagIn(values, "Flip")) std::reverse(path.begin(), path.end());
  return OffsetPath(path, canvas.Pixels(NumberIn(values, "Offset")));
}

// The template's marks and gaps in pixels, in turn; empty for none or one without length.
std::vector<double> TemplatePixels(const Properties& values, const SymbolCanvas& canvas) {
  com::ComPtr<LineTemplate> pattern;
  const com::ComPtr<IUnknown> held = ObjectIn(values, "Template");
  if (!held || FAILED(held->QueryInterface(LineTemplate::kIid, pattern.ReleaseAndGetVoidAddress())))
    return {};
  double interval = 0;
  LONG count = 0;
  pattern->Interval(&interval);
  pattern->PatternElementCount(&count);
  std::vector<double> lengths;
  double total = 0;
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    if (FAILED(pattern->PatternElement(i, &mark, &gap))) continue;
    lengths.push_back(std::max(0.0, canvas.Pixels(mark * interval)));
    lengths.push_back(std::max(0.0, canvas.Pixels(gap * interval)));
    total += lengths[lengths.size() - 2] + lengths.back();
  }
  // A pattern shorter than a pixel shows as a solid line.
  return total >= 1 ? lengths : std::vector<double>{};
}

// Where along a path of `length` pixels a hash or marker goes: the start of each template
// mark, else every `step` pixels from half a step in.
std::vector<double> PlacesAlong(const std::vector<double>& pattern, double length, double step) {
  std::vector<double> places;
  if (pattern.empty()) {
    step = std::max(step, 1.0);
    for (double at = step / 2; at <= length && places.size() < kMostPlaces; at += step)
      places.push_back(at);
    return places;
  }
  for (double at = 0; at <= length && places.size() < kMostPlaces;) {
    for (size_t i = 0; i + 1 < pattern.size() && at <= length; i += 2) {
      if (pattern[i] > 0) places.push_back(at);
      at += pattern[i] + pattern[i + 1];
    }
  }
  return places;
}

// The line's decoration elements along the path.
HRESULT PaintDecoration(const Properties& values, SymbolCanvas& canvas, const PixelPath& path) {
  com::ComPtr<LineDecoration> decoration;
  const com::ComPtr<IUnknown> held = ObjectIn(values, "Decoration");
  if (!held ||
      FAILED(held->QueryInterface(LineDecoration::kIid, decoration.ReleaseAndGetVoidAddress())))
    return S_OK;
  LONG count = 0;
  decoration->ElementCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<LineDecorationElement> element;
    if (FAILED(decoration->Element(i, element.ReleaseAndGetAddressOf()))) continue;
    if (HRESULT hr = PaintSymbol(element.Get(), canvas, {PixelShape::kLine, path}); FAILED(hr))
      return hr;
  }
  return S_OK;
}

PixelPen LinePen(const Properties& values, const SymbolCanvas& canvas, int style) {
  PixelPen pen;
  pen.color = ColorIn(values, "Color");
  pen.width = canvas.Pixels(NumberIn(values, "Width"));
  pen.style = style;
  return pen;
}

}  // namespace

HRESULT PaintSimpleLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  // The styles 0 to 4 are the toolkit's pen styles of the same numbers; 5 draws nothing.
  const int32_t style = IntegerIn(values, "Style");
  const PixelPen pen =
      LinePen(values, canvas, std::clamp(style, 0, 5) | win::PS_ENDCAP_FLAT | win::PS_JOIN_ROUND);
  if (style < 0 || style > 4 || pen.color == win::CLR_INVALID) return S_OK;
  canvas.Polyline(PathOf(shape), pen);
  return S_OK;
}

HRESULT PaintCartographicLine(const Properties& values, SymbolCanvas& canvas,
                              const PixelShape& shape) {
  static constexpr int kCaps[] = {win::PS_ENDCAP_FLAT, win::PS_ENDCAP_ROUND, win::PS_ENDCAP_SQUARE};
  static constexpr int kJoins[] = {win::PS_JOIN_MITER, win::PS_JOIN_ROUND, win::PS_JOIN_BEVEL};
  const PixelPath path = PlacedPath(values, canvas, shape);
  PixelPen pen = LinePen(values, canvas,
                         kCaps[std::clamp(IntegerIn(values, "Cap"), 0, 2)] |
                             kJoins[std::clamp(IntegerIn(values, "Join"), 0, 2)]);
  pen.dashes = TemplatePixels(values, canvas);
  if (!pen.dashes.empty()) pen.style |= win::PS_USERSTYLE;
  if (pen.color != win::CLR_INVALID) canvas.Polyline(path, pen);
  return PaintDecoration(values, canvas, path);
}

HRESULT PaintHashLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const PixelPath path = PlacedPath(values, canvas, shape);
  const double length = canvas.Pixels(NumberIn(values, "Width"));
  const com::ComPtr<IUnknown> hash = ObjectIn(values, "HashSymbol");
  if (length <= 0 || !hash) return PaintDecoration(values, canvas, path);
  const double angle = NumberIn(values, "Angle");
  for (double place :
       PlacesAlong(TemplatePixels(values, canvas), PathLength(path), std::max(length, 4.0))) {
    double direction = 0;
    const PixelPoint at = PointAlong(path, place, &direction);
    const PixelPath bar{Turned({at.x - length / 2, at.y}, at, direction + angle),
                        Turned({at.x + length / 2, at.y}, at, direction + angle)};
    if (HRESULT hr = PaintSymbol(hash.Get(), canvas, {PixelShape::kLine, bar}); FAILED(hr))
      return hr;
  }
  return PaintDecoration(values, canvas, path);
}

HRESULT PaintMarkerLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const PixelPath path = PlacedPath(values, canvas, shape);
  const com::ComPtr<IUnknown> marker = ObjectIn(values, "Marker");
  com::ComPtr<IPropertyObject> object;
  double markerSize = 8;
  if (marker &&
      SUCCEEDED(marker->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    markerSize = NumberIn(object->Values(), "Size", markerSize);
  if (marker) {
    const double step = std::max(2 * canvas.Pixels(markerSize), 4.0);
    for (double place : PlacesAlong(TemplatePixels(values, canvas), PathLength(path), step)) {
      double direction = 0;
      const PixelPoint at = PointAlong(path, place, &direction);
      if (HRESULT hr = PaintMarkerTurned(marker.Get(), canvas, at, direction); FAILED(hr))
        return hr;
    }
  }
  return PaintDecoration(values, canvas, path);
}

HRESULT PaintPictureLine(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const PixelPath path = PathOf(shape);
  const double width = canvas.Pixels(NumberIn(values, "Width"));
  if (width <= 0 || path.size() < 2) return S_OK;
  const PictureInColors picture(values);
  const win::HBITMAP bitmap = picture.Bitmap();
  if (!bitmap) {
    // No picture: the frame of the band it would fill.
    PixelPen frame;
    frame.color = 0;
    canvas.Polyline(OffsetPath(path, width / 2), frame);
    canvas.Polyline(OffsetPath(path, -width / 2), frame);
    return S_OK;
  }
  // The picture repeats along the line, a square of the line's width each, upright.
  const double step = std::max(width * std::max(NumberIn(values, "XScale", 1), 0.01), 1.0);
  const win::COLORREF transparent = picture.Transparent();
  for (double place = step / 2, length = PathLength(path);
       place <= length && place / step < kMostPlaces; place += step) {
    double direction = 0;
    const PixelPoint at = PointAlong(path, place, &direction);
    canvas.Bitmap(bitmap,
                  {{at.x - step / 2, at.y - width / 2}, {at.x + step / 2, at.y + width / 2}},
                  transparent);
  }
  return S_OK;
}

HRESULT PaintDecorationElement(const Properties& values, SymbolCanvas& canvas,
                               const PixelShape& shape) {
  const PixelPath path = PathOf(shape);
  const com::ComPtr<IUnknown> marker = ObjectIn(values, "Marker");
  if (path.size() < 2 || !marker) return S_OK;
  const double length = PathLength(path);
  const int32_t count = IntegerIn(values, "PositionCount");
  for (int32_t i = 0; i < count && i < kMostPlaces; ++i) {
    const double position = NumberIn(values, "Position." + std::to_string(i));
    const double place = FlagIn(values, "PositionAsRatio") ? position * length : position;
    double direction = 0;
    const PixelPoint at = PointAlong(path, place, &direction);
    double turn = FlagIn(values, "Rotate") ? direction : 0;
    // Flipped markers point back along the line.
    if (FlagIn(values, "FlipAll") || (i == 0 && FlagIn(values, "FlipFirst"))) turn += 180;
    if (HRESULT hr = PaintMarkerTurned(marker.Get(), canvas, at, turn); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace display
