/*
 * Gives new bar, pie and stacked chart symbols their starting properties: the marker defaults,
 * then the settings the charts share, then each class's own.
 */
#include "display/Charts.h"

#include "Defaults.h"

namespace display {
namespace {

constexpr double kBarWidth = 6.0;

Defaults ChartDefaults() {
  Defaults defaults = MarkerDefaults();
  // The braced int32_t stores Tilt as an integer, while 0.0 stores Thickness as a double.
  defaults.Value("Tilt", int32_t{0})
      .Value("Thickness", 0.0)
      .Flag("Display3D", false)
      .None("Leader");
  return defaults;
}

}  // namespace

HRESULT BarChartSymbolClass::FinalConstruct() {
  return ChartDefaults()
      .None("Axes")
      .Flag("ShowAxes", false)
      .Value("Width", kBarWidth)
      .Value("Spacing", 0.0)
      .Flag("VerticalBars", true)
      .Into(Values());
}

HRESULT PieChartSymbolClass::FinalConstruct() {
  return ChartDefaults()
      .None("Outline")
      .Flag("UseOutline", false)
      .Flag("Clockwise", false)
      .Into(Values());
}

HRESULT StackedChartSymbolClass::FinalConstruct() {
  return ChartDefaults()
      .None("Outline")
      .Flag("UseOutline", false)
      .Value("Width", kBarWidth)
      .Flag("VerticalBar", true)
      .Into(Values());
}

}  // namespace display
