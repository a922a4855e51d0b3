// The fill symbols beside the simple fill (SimpleSymbols.h) and the colour ramps, property
// objects. A new fill is black with a simple line as its outline.
#pragma once

#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

// Black simple lines at 0 degrees, 5 points apart, when new.
class LineFillSymbolClass : public SymbolObject<LineFillSymbolClass, LineFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidLineFillSymbol;
  static constexpr const char* kDescription = "LineFillSymbol Class";
  static constexpr const char* kDisplayName = "Line Fill Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(LineFillSymbol, ILineSymbol, LineSymbol)
  DISPLAY_VALUE_MEMBERS(LineFillSymbol, double, Angle)
  DISPLAY_VALUE_MEMBERS(LineFillSymbol, double, Separation)
  DISPLAY_VALUE_MEMBERS(LineFillSymbol, double, Offset)
};

// Simple markers on a grid, 10 points apart, when new.
class MarkerFillSymbolClass
    : public SymbolObject<MarkerFillSymbolClass, MarkerFillSymbol, FillProperties> {
 public:
  static constexpr GUID kClsid = kClsidMarkerFillSymbol;
  static constexpr const char* kDescription = "MarkerFillSymbol Class";
  static constexpr const char* kDisplayName = "Marker Fill Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(MarkerFillSymbol, MarkerSymbol, Marker)
  DISPLAY_VALUE_MEMBERS(MarkerFillSymbol, LONG, Style)
  DISPLAY_VALUE_MEMBERS(FillProperties, double, XOffset)
  DISPLAY_VALUE_MEMBERS(FillProperties, double, YOffset)
  DISPLAY_VALUE_MEMBERS(FillProperties, double, XSeparation)
  DISPLAY_VALUE_MEMBERS(FillProperties, double, YSeparation)
};

// Linear, from black to white over 5 intervals, when new.
class GradientFillSymbolClass : public SymbolObject<GradientFillSymbolClass, GradientFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidGradientFillSymbol;
  static constexpr const char* kDescription = "GradientFillSymbol Class";
  static constexpr const char* kDisplayName = "Gradient Fill Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(GradientFillSymbol, LONG, Style)
  DISPLAY_VALUE_MEMBERS(GradientFillSymbol, double, Angle)
  DISPLAY_OBJECT_MEMBERS(GradientFillSymbol, ColorRamp, Ramp)
  DISPLAY_VALUE_MEMBERS(GradientFillSymbol, double, Percentage)
  DISPLAY_VALUE_MEMBERS(GradientFillSymbol, LONG, IntervalCount)
};

// No picture when new; a white background, no transparent colour, unscaled.
class PictureFillSymbolClass : public SymbolObject<PictureFillSymbolClass, PictureFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidPictureFillSymbol;
  static constexpr const char* kDescription = "PictureFillSymbol Class";
  static constexpr const char* kDisplayName = "Picture Fill Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(PictureFillSymbol, IPictureDisp, Picture)
  DISPLAY_OBJECT_MEMBERS(PictureFillSymbol, IColor, BackgroundColor)
  DISPLAY_OBJECT_MEMBERS(PictureFillSymbol, IColor, TransparentColor)
  DISPLAY_VALUE_MEMBERS(PictureFillSymbol, double, Angle)
  DISPLAY_VALUE_MEMBERS(PictureFillSymbol, double, XScale)
  DISPLAY_VALUE_MEMBERS(PictureFillSymbol, double, YScale)
  DISPLAY_VALUE_MEMBERS(PictureFillSymbol, VARIANT_BOOL, Swap)
};

// A colour ramp between two colours, evenly in red, green and blue: from black to white in 5
// colours when new. CreateRamp fails on demand ("ColorRamp.CreateRamp").
template <class Derived>
class TwoColorRamp : public PropertyObject<Derived, ColorRamp, ColorRampEnds> {
 public:
  HRESULT FinalConstruct() override;

  DISPLAY_VALUE_MEMBERS(ColorRamp, LONG, Size)
  HRESULT CreateRamp(VARIANT_BOOL* ok) override;
  HRESULT RampColor(LONG index, IColor** color) override;
  DISPLAY_OBJECT_MEMBERS(ColorRampEnds, IColor, FromColor)
  DISPLAY_OBJECT_MEMBERS(ColorRampEnds, IColor, ToColor)
};

class AlgorithmicColorRampClass : public TwoColorRamp<AlgorithmicColorRampClass> {
 public:
  static constexpr GUID kClsid = kClsidAlgorithmicColorRamp;
  static constexpr const char* kDescription = "AlgorithmicColorRamp Class";
  static constexpr const char* kDisplayName = "Algorithmic Color Ramp";
};

// A preset ramp of two colours.
class PresetColorRampClass : public TwoColorRamp<PresetColorRampClass> {
 public:
  static constexpr GUID kClsid = kClsidPresetColorRamp;
  static constexpr const char* kDescription = "PresetColorRamp Class";
  static constexpr const char* kDisplayName = "Preset Color Ramp";
};

}  // namespace display
