// Symbols of the display model: the symbol as such, markers, lines, fills, colour ramps and
// layered symbols. Every property is a pair of members, `Name` and `SetName`
// (PropertyMacros.h); object properties are held by reference, null allowed. Sizes, widths and
// offsets are points, angles degrees, booleans VARIANT_BOOL (-1 true).
#pragma once

#include "com/OleFont.h"
#include "com/OlePicture.h"
#include "display/ColorInterfaces.h"
#include "display/PropertyMacros.h"
#include "geometry/GeometryInterfaces.h"
#include "win/Gdi.h"

// The symbol as such: what draws and what editors create. A draw is recorded on the device
// context (display/SymbolDrawing.h) with the symbol's class and its place in pixels.
struct ISymbol : IUnknown {
  COM_INTERFACE_ID("{F3435802-5779-11D0-98BF-00805F7CED21}");
  // Draws the symbol as a sample inside `rect` (pixels); `transformation` may be null.
  virtual HRESULT DrawInRectangle(win::HDC dc, ITransformation* transformation,
                                  const win::RECT& rect) = 0;
  // Draws the symbol at or along `geometry` (map units, a point, an envelope or a geometry with
  // vertices), placed through `transformation` (null: map units are pixels).
  virtual HRESULT Draw(win::HDC dc, ITransformation* transformation, IGeometry* geometry) = 0;
};

// Markers.
struct MarkerSymbol : IUnknown {
  COM_INTERFACE_ID("{E6BDAA7C-4D35-11D0-98BE-00805F7CED21}");
  DISPLAY_DECLARE_VALUE(double, Size);
  DISPLAY_DECLARE_OBJECT(IColor, Color);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_VALUE(double, XOffset);
  DISPLAY_DECLARE_VALUE(double, YOffset);
};

struct SimpleMarkerSymbol : MarkerSymbol {
  COM_INTERFACE_ID("{A9360290-5828-11D0-98BF-00805F7CED21}");
  COM_INTERFACE_BASE(MarkerSymbol);
  // 0 circle, 1 square, 2 cross, 3 X, 4 diamond.
  DISPLAY_DECLARE_VALUE(LONG, Style);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Outline);
  DISPLAY_DECLARE_VALUE(double, OutlineSize);
  DISPLAY_DECLARE_OBJECT(IColor, OutlineColor);
};

struct CharacterMarkerSymbol : MarkerSymbol {
  COM_INTERFACE_ID("{7914E5E7-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(MarkerSymbol);
  DISPLAY_DECLARE_OBJECT(IFontDisp, Font);
  DISPLAY_DECLARE_VALUE(LONG, CharacterIndex);
};

// The character marker's stretch, as ratios (1 unstretched).
struct CharacterMarkerScale : IUnknown {
  COM_INTERFACE_ID("{7914E5E6-C892-11D0-8BB6-080009EE4E41}");
  DISPLAY_DECLARE_VALUE(double, XScale);
  DISPLAY_DECLARE_VALUE(double, YScale);
};

// The marker's colour is the picture's foreground colour.
struct PictureMarkerSymbol : MarkerSymbol {
  COM_INTERFACE_ID("{7914E5E9-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(MarkerSymbol);
  DISPLAY_DECLARE_OBJECT(IPictureDisp, Picture);
  DISPLAY_DECLARE_OBJECT(IColor, BackgroundColor);
  DISPLAY_DECLARE_OBJECT(IColor, TransparentColor);
  // Foreground and background swapped.
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Swap);
};

struct ArrowMarkerSymbol : MarkerSymbol {
  COM_INTERFACE_ID("{88539430-E06E-11D1-B277-0000F878229E}");
  COM_INTERFACE_BASE(MarkerSymbol);
  DISPLAY_DECLARE_VALUE(double, Length);
  DISPLAY_DECLARE_VALUE(double, Width);
};

// Lines.
struct ILineSymbol : IUnknown {
  COM_INTERFACE_ID("{E6BDAA7D-4D35-11D0-98BE-00805F7CED21}");
  DISPLAY_DECLARE_OBJECT(IColor, Color);
  DISPLAY_DECLARE_VALUE(double, Width);
};

struct SimpleLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{A9360291-5828-11D0-98BF-00805F7CED21}");
  COM_INTERFACE_BASE(ILineSymbol);
  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 null.
  DISPLAY_DECLARE_VALUE(LONG, Style);
};

struct CartographicLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{B04BC359-C36E-11D0-BFA1-0080C7E24280}");
  COM_INTERFACE_BASE(ILineSymbol);
  // 0 butt, 1 round, 2 square.
  DISPLAY_DECLARE_VALUE(LONG, Cap);
  // 0 miter, 1 round, 2 bevel.
  DISPLAY_DECLARE_VALUE(LONG, Join);
};

struct HashLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{B04BC35A-C36E-11D0-BFA1-0080C7E24280}");
  COM_INTERFACE_BASE(ILineSymbol);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, HashSymbol);
};

struct MarkerLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{B04BC35B-C36E-11D0-BFA1-0080C7E24280}");
  COM_INTERFACE_BASE(ILineSymbol);
  DISPLAY_DECLARE_OBJECT(MarkerSymbol, Marker);
};

// The line's colour is the picture's foreground colour.
struct PictureLineSymbol : ILineSymbol {
  COM_INTERFACE_ID("{22C8C5A0-84FC-11D4-834D-0080C79F0371}");
  COM_INTERFACE_BASE(ILineSymbol);
  DISPLAY_DECLARE_OBJECT(IPictureDisp, Picture);
  DISPLAY_DECLARE_OBJECT(IColor, BackgroundColor);
  DISPLAY_DECLARE_OBJECT(IColor, TransparentColor);
  DISPLAY_DECLARE_VALUE(double, XScale);
  DISPLAY_DECLARE_VALUE(double, YScale);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Rotate);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Swap);
};

// A pattern of marks and gaps, each counted in intervals.
struct LineTemplate : IUnknown {
  COM_INTERFACE_ID("{7914E5F4-C892-11D0-8BB6-080009EE4E41}");
  DISPLAY_DECLARE_VALUE(double, Interval);
  virtual HRESULT ClearPatternElements() = 0;
  virtual HRESULT AddPatternElement(double mark, double gap) = 0;
  virtual HRESULT PatternElementCount(LONG* count) = 0;
  // E_INVALIDARG outside 0 .. count - 1.
  virtual HRESULT PatternElement(LONG index, double* mark, double* gap) = 0;
};

struct LineDecorationElement;

// The decoration elements along a line, in order.
struct LineDecoration : IUnknown {
  COM_INTERFACE_ID("{533D88F0-0A1A-11D2-B27F-0000F878229E}");
  // Adds at the end.
  virtual HRESULT AddElement(LineDecorationElement* element) = 0;
  // E_INVALIDARG outside 0 .. count - 1.
  virtual HRESULT RemoveElement(LONG index) = 0;
  // Moves an element of the decoration to `index` (E_INVALIDARG for another element or index).
  virtual HRESULT MoveElement(LineDecorationElement* element, LONG index) = 0;
  virtual HRESULT Element(LONG index, LineDecorationElement** element) = 0;
  virtual HRESULT ElementCount(LONG* count) = 0;
};

// Where a line carries its decoration: positions along the line, from 0 (start) to 1 (end)
// where PositionAsRatio holds.
struct LineDecorationElement : IUnknown {
  COM_INTERFACE_ID("{533D88F2-0A1A-11D2-B27F-0000F878229E}");
  virtual HRESULT AddPosition(double position) = 0;
  virtual HRESULT ClearPositions() = 0;
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, PositionAsRatio);
  virtual HRESULT PositionCount(LONG* count) = 0;
  // E_INVALIDARG outside 0 .. count - 1.
  virtual HRESULT Position(LONG index, double* position) = 0;
  // Draws the element along `line` (a geometry with vertices, map units).
  virtual HRESULT Draw(win::HDC dc, ITransformation* transformation, IGeometry* line) = 0;
};

struct SimpleLineDecorationElement : IUnknown {
  COM_INTERFACE_ID("{533D88F7-0A1A-11D2-B27F-0000F878229E}");
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, FlipAll);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, FlipFirst);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Rotate);
  DISPLAY_DECLARE_OBJECT(MarkerSymbol, Marker);
};

// What a cartographic, hash or marker line carries beside its colour and width.
struct LineProperties : IUnknown {
  COM_INTERFACE_ID("{B04BC357-C36E-11D0-BFA1-0080C7E24280}");
  DISPLAY_DECLARE_VALUE(double, Offset);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Flip);
  DISPLAY_DECLARE_OBJECT(LineDecoration, Decoration);
  DISPLAY_DECLARE_OBJECT(LineTemplate, Template);
};

// Fills.
struct FillSymbol : IUnknown {
  COM_INTERFACE_ID("{E6BDAA7E-4D35-11D0-98BE-00805F7CED21}");
  DISPLAY_DECLARE_OBJECT(IColor, Color);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, Outline);
};

struct SimpleFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{A9360292-5828-11D0-98BF-00805F7CED21}");
  COM_INTERFACE_BASE(FillSymbol);
};

struct LineFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{7914E5EF-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(FillSymbol);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, LineSymbol);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_VALUE(double, Separation);
  DISPLAY_DECLARE_VALUE(double, Offset);
};

struct MarkerFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{7914E5F1-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(FillSymbol);
  DISPLAY_DECLARE_OBJECT(MarkerSymbol, Marker);
  // 0 grid, 1 random.
  DISPLAY_DECLARE_VALUE(LONG, Style);
};

// How the marker fill places its markers.
struct FillProperties : IUnknown {
  COM_INTERFACE_ID("{7914E5F3-C892-11D0-8BB6-080009EE4E41}");
  DISPLAY_DECLARE_VALUE(double, XOffset);
  DISPLAY_DECLARE_VALUE(double, YOffset);
  DISPLAY_DECLARE_VALUE(double, XSeparation);
  DISPLAY_DECLARE_VALUE(double, YSeparation);
};

// A run of colours made on request.
struct ColorRamp : IUnknown {
  COM_INTERFACE_ID("{BEB87091-C0B4-11D0-8379-080009B996CC}");
  // The number of colours CreateRamp makes.
  DISPLAY_DECLARE_VALUE(LONG, Size);
  // Makes the colours; `ok` is false (and the colours kept) when the size is below 1.
  virtual HRESULT CreateRamp(VARIANT_BOOL* ok) = 0;
  // A made colour as a new object; E_INVALIDARG outside 0 .. size - 1 or before CreateRamp.
  virtual HRESULT RampColor(LONG index, IColor** color) = 0;
};

// The two ends a ramp runs between.
struct ColorRampEnds : IUnknown {
  COM_INTERFACE_ID("{3D0B52A1-6E1C-4F0A-9A52-7C6B1E2F4D31}");
  DISPLAY_DECLARE_OBJECT(IColor, FromColor);
  DISPLAY_DECLARE_OBJECT(IColor, ToColor);
};

struct GradientFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{7914E5F2-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(FillSymbol);
  // 0 linear, 1 rectangular, 2 circular, 3 buffered.
  DISPLAY_DECLARE_VALUE(LONG, Style);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_OBJECT(ColorRamp, Ramp);
  // 0 to 1.
  DISPLAY_DECLARE_VALUE(double, Percentage);
  DISPLAY_DECLARE_VALUE(LONG, IntervalCount);
};

// The fill's colour is the picture's foreground colour.
struct PictureFillSymbol : FillSymbol {
  COM_INTERFACE_ID("{D842B081-330C-11D2-9168-0000F87808EE}");
  COM_INTERFACE_BASE(FillSymbol);
  DISPLAY_DECLARE_OBJECT(IPictureDisp, Picture);
  DISPLAY_DECLARE_OBJECT(IColor, BackgroundColor);
  DISPLAY_DECLARE_OBJECT(IColor, TransparentColor);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_VALUE(double, XScale);
  DISPLAY_DECLARE_VALUE(double, YScale);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Swap);
};

// Layered symbols: layer 0 is the top one; an added layer goes to index 0. Indices outside
// 0 .. count - 1 and layers not of the symbol are E_INVALIDARG.
#define DISPLAY_DECLARE_LAYERS(LayerInterface)                   \
  virtual HRESULT LayerCount(LONG* count) = 0;                   \
  virtual HRESULT Layer(LONG index, LayerInterface** layer) = 0; \
  virtual HRESULT AddLayer(LayerInterface* layer) = 0;           \
  virtual HRESULT DeleteLayer(LayerInterface* layer) = 0;        \
  virtual HRESULT MoveLayer(LayerInterface* layer, LONG index) = 0

struct LayeredMarkerSymbol : MarkerSymbol {
  COM_INTERFACE_ID("{7914E5E4-C892-11D0-8BB6-080009EE4E41}");
  COM_INTERFACE_BASE(MarkerSymbol);
  DISPLAY_DECLARE_LAYERS(MarkerSymbol);
};

struct LayeredLineSymbol : IUnknown {
  COM_INTERFACE_ID("{7914E5DE-C892-11D0-8BB6-080009EE4E41}");
  DISPLAY_DECLARE_LAYERS(ILineSymbol);
};

struct LayeredFillSymbol : IUnknown {
  COM_INTERFACE_ID("{7914E5EC-C892-11D0-8BB6-080009EE4E41}");
  DISPLAY_DECLARE_LAYERS(FillSymbol);
};

// A layer's flags on a layered symbol, by layer index (a new layer is visible and unlocked).
struct LayerVisibility : IUnknown {
  COM_INTERFACE_ID("{D7301B50-E92E-11D2-98CE-0080C7E04196}");
  virtual HRESULT LayerVisible(LONG index, VARIANT_BOOL* visible) = 0;
  virtual HRESULT SetLayerVisible(LONG index, VARIANT_BOOL visible) = 0;
};

struct LayerLock : IUnknown {
  COM_INTERFACE_ID("{D7301B51-E92E-11D2-98CE-0080C7E04196}");
  virtual HRESULT LayerLocked(LONG index, VARIANT_BOOL* locked) = 0;
  virtual HRESULT SetLayerLocked(LONG index, VARIANT_BOOL locked) = 0;
};

// Kinds that callers test for; no class of this model answers them.
struct MaskBlockingLayer : IUnknown {
  COM_INTERFACE_ID("{869331A4-A283-4DCB-A4D9-DFD02DC95F3A}");
};

struct RepresentationRuleSymbol : IUnknown {
  COM_INTERFACE_ID("{2FE1DFE4-63C2-4334-B522-6FBE77C3109C}");
};
