// The charts' drawing at a point, with sample values (a chart symbol holds no values of its
// own): pie slices, bars side by side, or one stacked bar, the chart's size its height; in 3-D
// with the thickness as depth (a pie seen at its tilt, bars with top and side faces).
#include <algorithm>
#include <array>
#include <cmath>

#include "SymbolPainting.h"

namespace display {
namespace {

constexpr double kRadians = 3.14159265358979323846 / 180;

struct SampleValue {
  double value;
  win::COLORREF color;
};
constexpr std::array<SampleValue, 3> kSampleValues = {{
    {3, win::RGB(230, 80, 70)},
    {2, win::RGB(90, 160, 220)},
    {1, win::RGB(240, 200, 60)},
}};
constexpr double kSampleTotal = 6;
constexpr double kSampleLargest = 3;

// The chart's outline (an ILineSymbol property) around a ring, where the chart uses it.
HRESULT PaintChartOutline(const Properties& values, SymbolCanvas& canvas, PixelPath ring) {
  if (!FlagIn(values, "UseOutline") || ring.size() < 3) return S_OK;
  ring.push_back(ring.front());
  return PaintSymbol(ObjectIn(values, "Outline").Get(), canvas, {PixelShape::kLine, ring});
}

PixelPath Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A face of a solid turned from the light: the colour darkened by `share`.
win::COLORREF Shaded(win::COLORREF color, double share) {
  const auto part = [share](int value) { return static_cast<int>(value * (1 - share)); };
  return win::RGB(part(win::GetRValue(color)), part(win::GetGValue(color)),
                  part(win::GetBValue(color)));
}

// The depth in pixels a chart shown in 3-D stands out by (its thickness), 0 when flat.
double DepthOf(const Properties& values, const SymbolCanvas& canvas) {
  return FlagIn(values, "Display3D") ? std::max(canvas.Pixels(NumberIn(values, "Thickness")), 0.0)
                                     : 0.0;
}

// A bar's box in 3-D: its top and right faces, `depth` pixels back up and to the right, shaded.
void PaintBarFaces(SymbolCanvas& canvas, const PixelPath& box, double depth, win::COLORREF color,
                   bool top) {
  if (depth <= 0) return;
  const double back = depth / std::sqrt(2.0);
  const PixelPoint& a = box[0];  // left top
  const PixelPoint& b = box[1];  // right top
  const PixelPoint& c = box[2];  // right bottom
  canvas.Polygon({b, {b.x + back, b.y - back}, {c.x + back, c.y - back}, c}, Shaded(color, 0.35));
  if (top)
    canvas.Polygon({a, {a.x + back, a.y - back}, {b.x + back, b.y - back}, b}, Shaded(color, 0.15));
}

}  // namespace

HRESULT PaintPieChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const double radius = canvas.Pixels(NumberIn(values, "Size")) / 2;
  if (radius <= 0) return S_OK;
  const double turn = FlagIn(values, "Clockwise") ? -1 : 1;
  // In 3-D the pie is seen tilted (0 from above, 90 edge on), its side `depth` pixels deep.
  const double depth = DepthOf(values, canvas);
  const double squash =
      FlagIn(values, "Display3D")
          ? std::max(std::cos(std::clamp(IntegerIn(values, "Tilt"), 0, 90) * kRadians), 0.15)
          : 1.0;
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint middle = MarkerCentre(values, canvas, at);
    // The top's centre, raised by half the depth so that the solid stays centred.
    const PixelPoint centre{middle.x, middle.y - depth / 2};
    const auto rim = [&](double degrees, double down) {
      const PixelPoint p = Turned({centre.x + radius, centre.y}, centre, degrees);
      return PixelPoint{p.x, centre.y + (p.y - centre.y) * squash + down};
    };
    // The side: the near half of each slice's rim, down by the depth, darker.
    double start = NumberIn(values, "Angle");
    for (const SampleValue& slice : kSampleValues) {
      const double sweep = 360.0 * slice.value / kSampleTotal;
      const int steps = std::clamp(static_cast<int>(sweep / 5), 2, 72);
      // Each run of the rim on the near side is a band of the side.
      PixelPath upper, lower;
      const auto flush = [&] {
        if (upper.size() >= 2) {
          upper.insert(upper.end(), lower.begin(), lower.end());
          canvas.Polygon(upper, Shaded(slice.color, 0.35));
        }
        upper.clear();
        lower.clear();
      };
      for (int i = 0; i <= steps && depth > 0; ++i) {
        const double degrees = start + turn * sweep * i / steps;
        if (std::sin(degrees * kRadians) > 1e-9) {
          flush();  // the far half, hidden
          continue;
        }
        upper.push_back(rim(degrees, 0));
        lower.insert(lower.begin(), rim(degrees, depth));
      }
      flush();
      start += turn * sweep;
    }
    start = NumberIn(values, "Angle");
    for (const SampleValue& slice : kSampleValues) {
      const double sweep = 360.0 * slice.value / kSampleTotal;
      PixelPath wedge{centre};
      const int steps = std::clamp(static_cast<int>(sweep / 5), 2, 72);
      for (int i = 0; i <= steps; ++i) wedge.push_back(rim(start + turn * sweep * i / steps, 0));
      canvas.Polygon(wedge, slice.color);
      if (HRESULT hr = PaintChartOutline(values, canvas, wedge); FAILED(hr)) return hr;
      start += turn * sweep;
    }
  }
  return S_OK;
}

HRESULT PaintBarChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const double height = canvas.Pixels(NumberIn(values, "Size"));
  const double width = canvas.Pixels(NumberIn(values, "Width"));
  const double spacing = std::max(canvas.Pixels(NumberIn(values, "Spacing")), 0.0);
  if (height <= 0 || width <= 0) return S_OK;
  const bool vertical = FlagIn(values, "VerticalBars");
  const double depth = DepthOf(values, canvas);
  const double across = kSampleValues.size() * width + (kSampleValues.size() - 1) * spacing;
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint c = MarkerCentre(values, canvas, at);
    // The bars stand on the base (vertical) or start from the left (horizontal).
    double place = (vertical ? c.x : c.y) - across / 2;
    for (const SampleValue& bar : kSampleValues) {
      const double length = height * bar.value / kSampleLargest;
      const PixelPath ring =
          vertical ? Box(place, c.y + height / 2 - length, place + width, c.y + height / 2)
                   : Box(c.x - height / 2, place, c.x - height / 2 + length, place + width);
      canvas.Polygon(ring, bar.color);
      PaintBarFaces(canvas, ring, depth, bar.color, true);
      if (HRESULT hr = PaintChartOutline(values, canvas, ring); FAILED(hr)) return hr;
      place += width + spacing;
    }
    if (FlagIn(values, "ShowAxes")) {
      const PixelPath axes = vertical ? PixelPath{{c.x - across / 2, c.y - height / 2},
                                                  {c.x - across / 2, c.y + height / 2},
                                                  {c.x + across / 2, c.y + height / 2}}
                                      : PixelPath{{c.x + height / 2, c.y + across / 2},
                                                  {c.x - height / 2, c.y + across / 2},
                                                  {c.x - height / 2, c.y - across / 2}};
      if (HRESULT hr =
              PaintSymbol(ObjectIn(values, "Axes").Get(), canvas, {PixelShape::kLine, axes});
          FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

HRESULT PaintStackedChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const double height = canvas.Pixels(NumberIn(values, "Size"));
  const double width = canvas.Pixels(NumberIn(values, "Width"));
  if (height <= 0 || width <= 0) return S_OK;
  const bool vertical = FlagIn(values, "VerticalBar");
  const double depth = DepthOf(values, canvas);
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint c = MarkerCentre(values, canvas, at);
    // From the base up (vertical) or from the left (horizontal).
    double place = vertical ? c.y + height / 2 : c.x - height / 2;
    for (size_t i = 0; i < kSampleValues.size(); ++i) {
      const SampleValue& part = kSampleValues[i];
      const double length = height * part.value / kSampleTotal;
      const PixelPath ring = vertical
                                 ? Box(c.x - width / 2, place - length, c.x + width / 2, place)
                                 : Box(place, c.y - width / 2, place + length, c.y + width / 2);
      canvas.Polygon(ring, part.color);
      // Only the part on top (a column's last, each of a bar's) shows its top face.
      PaintBarFaces(canvas, ring, depth, part.color, !vertical || i + 1 == kSampleValues.size());
      if (HRESULT hr = PaintChartOutline(values, canvas, ring); FAILED(hr)) return hr;
      place += vertical ? -length : length;
    }
  }
  return S_OK;
}

}  // namespace display
