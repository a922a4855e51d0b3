// The charts' drawing at a point, with sample values (a chart symbol holds no values of its
// own): pie slices, bars side by side, or one stacked bar, the chart's size its height.
#include <algorithm>
#include <array>
#include <cmath>

#include "SymbolPainting.h"

namespace display {
namespace {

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

}  // namespace

HRESULT PaintPieChart(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const double radius = canvas.Pixels(NumberIn(values, "Size")) / 2;
  if (radius <= 0) return S_OK;
  const double turn = FlagIn(values, "Clockwise") ? -1 : 1;
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint centre = MarkerCentre(values, canvas, at);
    double start = NumberIn(values, "Angle");
    for (const SampleValue& slice : kSampleValues) {
      const double sweep = 360.0 * slice.value / kSampleTotal;
      PixelPath wedge{centre};
      const int steps = std::clamp(static_cast<int>(sweep / 5), 2, 72);
      for (int i = 0; i <= steps; ++i)
        wedge.push_back(
            Turned({centre.x + radius, centre.y}, centre, start + turn * sweep * i / steps));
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
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint c = MarkerCentre(values, canvas, at);
    // From the base up (vertical) or from the left (horizontal).
    double place = vertical ? c.y + height / 2 : c.x - height / 2;
    for (const SampleValue& part : kSampleValues) {
      const double length = height * part.value / kSampleTotal;
      const PixelPath ring = vertical
                                 ? Box(c.x - width / 2, place - length, c.x + width / 2, place)
                                 : Box(place, c.y - width / 2, place + length, c.y + width / 2);
      canvas.Polygon(ring, part.color);
      if (HRESULT hr = PaintChartOutline(values, canvas, ring); FAILED(hr)) return hr;
      place += vertical ? -length : length;
    }
  }
  return S_OK;
}

}  // namespace display
