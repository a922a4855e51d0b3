// The chart marker symbols, property objects. A chart is a marker (its angle is the pie's start
// angle); a new chart is flat, has no leader and no outline or axes line.
#pragma once

#include "display/ChartInterfaces.h"
#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

// Expanded in the body of each chart class to supply the marker members and those of
// ThreeDChartSymbol and ChartLeaderHolder. It goes together with the interface list of
// ChartObject: an interface with properties added there needs its members here too. ChartSymbol
// declares none and so has no line. Every line but the last must end in its backslash.
#define DISPLAY_CHART_MEMBERS                                       \
  DISPLAY_MARKER_SYMBOL_MEMBERS                                     \
  DISPLAY_VALUE_MEMBERS(ThreeDChartSymbol, LONG, Tilt)              \
  DISPLAY_VALUE_MEMBERS(ThreeDChartSymbol, double, Thickness)       \
  DISPLAY_VALUE_MEMBERS(ThreeDChartSymbol, VARIANT_BOOL, Display3D) \
  DISPLAY_OBJECT_MEMBERS(ChartLeaderHolder, ChartLeader, Leader)

// The chart classes differ in their own interface.
template <class Derived, class Chart>
using ChartObject =
    SymbolObject<Derived, MarkerSymbol, ChartSymbol, Chart, ThreeDChartSymbol, ChartLeaderHolder>;

class BarChartSymbolClass : public ChartObject<BarChartSymbolClass, BarChartSymbol> {
 public:
  // Must differ from the id of every other class, since COM tells classes apart by it alone.
  static constexpr GUID kClsid = kClsidBarChartSymbol;
  static constexpr const char* kDescription = "BarChartSymbol Class";
  static constexpr const char* kDisplayName = "Bar Chart Symbol";

  // Returns an HRESULT, so setting up a new chart can report a failure, which a constructor could
  // do only by throwing.
  HRESULT FinalConstruct() override;

  DISPLAY_CHART_MEMBERS
  DISPLAY_OBJECT_MEMBERS(BarChartSymbol, ILineSymbol, Axes)
  DISPLAY_VALUE_MEMBERS(BarChartSymbol, VARIANT_BOOL, ShowAxes)
  DISPLAY_VALUE_MEMBERS(BarChartSymbol, double, Width)
  DISPLAY_VALUE_MEMBERS(BarChartSymbol, double, Spacing)
  DISPLAY_VALUE_MEMBERS(BarChartSymbol, VARIANT_BOOL, VerticalBars)
};

// Passes itself to ChartObject as Derived and its own interface as Chart; the other interfaces are
// the same for all three chart classes. UseOutline is a property apart from Outline, so setting
// one does not stand in for setting the other.
class PieChartSymbolClass : public ChartObject<PieChartSymbolClass, PieChartSymbol> {
 public:
  static constexpr GUID kClsid = kClsidPieChartSymbol;
  static constexpr const char* kDescription = "PieChartSymbol Class";
  static constexpr const char* kDisplayName = "Pie Chart Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_CHART_MEMBERS
  DISPLAY_OBJECT_MEMBERS(PieChartSymbol, ILineSymbol, Outline)
  DISPLAY_VALUE_MEMBERS(PieChartSymbol, VARIANT_BOOL, UseOutline)
  DISPLAY_VALUE_MEMBERS(PieChartSymbol, VARIANT_BOOL, Clockwise)
};

class StackedChartSymbolClass : public ChartObject<StackedChartSymbolClass, StackedChartSymbol> {
 public:
  static constexpr GUID kClsid = kClsidStackedChartSymbol;
  static constexpr const char* kDescription = "StackedChartSymbol Class";
  static constexpr const char* kDisplayName = "Stacked Chart Symbol";

  HRESULT FinalConstruct() override;

  // The names and types that follow must match those StackedChartSymbol declares. The switch here
  // is VerticalBar, while the bar chart's is VerticalBars, so the lines cannot be copied between
  // the two classes unchanged.
  DISPLAY_CHART_MEMBERS
  DISPLAY_OBJECT_MEMBERS(StackedChartSymbol, ILineSymbol, Outline)
  DISPLAY_VALUE_MEMBERS(StackedChartSymbol, VARIANT_BOOL, UseOutline)
  DISPLAY_VALUE_MEMBERS(StackedChartSymbol, double, Width)
  DISPLAY_VALUE_MEMBERS(StackedChartSymbol, VARIANT_BOOL, VerticalBar)
};

}  // namespace display
