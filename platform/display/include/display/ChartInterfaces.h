// Chart marker symbols: bar, pie and stacked bar charts, their 3-D look and leader lines.
// Properties as in SymbolInterfaces.h.
#pragma once

#include "display/SymbolInterfaces.h"

// The chart as such (a kind that editors test for).
struct ChartSymbol : IUnknown {
  COM_INTERFACE_ID("{50317363-BD70-11D3-9F79-00C04F6BC709}");
};

struct BarChartSymbol : IUnknown {
  COM_INTERFACE_ID("{50317365-BD70-11D3-9F79-00C04F6BC709}");
  DISPLAY_DECLARE_OBJECT(ILineSymbol, Axes);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, ShowAxes);
  DISPLAY_DECLARE_VALUE(double, Width);
  DISPLAY_DECLARE_VALUE(double, Spacing);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, VerticalBars);
};

struct PieChartSymbol : IUnknown {
  COM_INTERFACE_ID("{50317364-BD70-11D3-9F79-00C04F6BC709}");
  DISPLAY_DECLARE_OBJECT(ILineSymbol, Outline);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, UseOutline);
  // Clockwise, as geographic angles run.
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Clockwise);
};

struct StackedChartSymbol : IUnknown {
  COM_INTERFACE_ID("{50317366-BD70-11D3-9F79-00C04F6BC709}");
  DISPLAY_DECLARE_OBJECT(ILineSymbol, Outline);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, UseOutline);
  DISPLAY_DECLARE_VALUE(double, Width);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, VerticalBar);
};

struct ThreeDChartSymbol : IUnknown {
  COM_INTERFACE_ID("{50317367-BD70-11D3-9F79-00C04F6BC709}");
  DISPLAY_DECLARE_VALUE(LONG, Tilt);
  DISPLAY_DECLARE_VALUE(double, Thickness);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Display3D);
};

// A leader line from a chart to its place (a line callout is one).
struct ChartLeader : IUnknown {
  COM_INTERFACE_ID("{AE41E4F0-DDE7-11D3-8216-0080C79F0371}");
};

struct ChartLeaderHolder : IUnknown {
  COM_INTERFACE_ID("{9CE9D410-DDEB-11D3-8216-0080C79F0371}");
  // None: no leader.
  DISPLAY_DECLARE_OBJECT(ChartLeader, Leader);
};
