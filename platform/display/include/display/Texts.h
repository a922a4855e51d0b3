// The text symbol and the text backgrounds, property objects.
#pragma once

#include "display/ChartInterfaces.h"
#include "display/ClassIds.h"
#include "display/SymbolObject.h"
#include "display/TextInterfaces.h"

namespace display {

// The one text symbol class: simple and formatted text, options and mask. Black 8-point
// "Arial" without text, background, fill or mask when new.
class TextSymbolClass : public SymbolObject<TextSymbolClass, ITextSymbol, SimpleTextSymbol,
                                            FormattedTextSymbol, TextSymbolOptions, TextMask> {
 public:
  // SymbolObject reads this as Derived::kClsid in both of its draw methods and passes it on with
  // the symbol, so the name and public access must stay as they are.
  static constexpr GUID kClsid = kClsidTextSymbol;
  static constexpr const char* kDescription = "TextSymbol Class";
  static constexpr const char* kDisplayName = "Text Symbol";

  // The starting font and colour are objects, and the HRESULT lets a failure to set them up reach
  // the creator. Null is a valid state for Background and TextFillSymbol, meaning switched off, so
  // code that reads them from a new symbol has to check for it. Font, Size and Color are defined
  // once below for two interfaces: one C++ function overrides the matching virtual of each base,
  // so a size set through ITextSymbol is the size SimpleTextSymbol returns. A second block for
  // them would define the same members twice.
  HRESULT FinalConstruct() override;

  // ITextSymbol and SimpleTextSymbol share these.
  DISPLAY_OBJECT_MEMBERS(ITextSymbol, IFontDisp, Font)
  DISPLAY_VALUE_MEMBERS(ITextSymbol, double, Size)
  DISPLAY_OBJECT_MEMBERS(ITextSymbol, IColor, Color)
  DISPLAY_VALUE_MEMBERS(ITextSymbol, com::Bstr, Text)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, LONG, VerticalAlignment)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, LONG, HorizontalAlignment)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, double, Angle)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, VARIANT_BOOL, RightToLeft)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, LONG, BreakCharacter)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, VARIANT_BOOL, Clip)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, double, XOffset)
  DISPLAY_VALUE_MEMBERS(SimpleTextSymbol, double, YOffset)
  DISPLAY_OBJECT_MEMBERS(FormattedTextSymbol, IColor, ShadowColor)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, ShadowXOffset)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, ShadowYOffset)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, LONG, Position)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, LONG, Case)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, CharacterSpacing)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, CharacterWidth)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, WordSpacing)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, VARIANT_BOOL, Kerning)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, Leading)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, LONG, Direction)
  DISPLAY_VALUE_MEMBERS(FormattedTextSymbol, double, FlipAngle)
  DISPLAY_OBJECT_MEMBERS(FormattedTextSymbol, TextBackground, Background)
  DISPLAY_OBJECT_MEMBERS(FormattedTextSymbol, FillSymbol, TextFillSymbol)
  DISPLAY_VALUE_MEMBERS(TextSymbolOptions, VARIANT_BOOL, CJKCharacterOrientation)
  DISPLAY_VALUE_MEMBERS(TextMask, LONG, MaskStyle)
  DISPLAY_VALUE_MEMBERS(TextMask, double, MaskSize)
  DISPLAY_OBJECT_MEMBERS(TextMask, FillSymbol, MaskSymbol)
};

// Shared by the two callouts that list TextMargins among their interfaces; a class using it needs
// that base too. Each side has its own value, so the room around the text need not be symmetric.
#define DISPLAY_TEXT_MARGINS_MEMBERS                      \
  DISPLAY_VALUE_MEMBERS(TextMargins, double, LeftMargin)  \
  DISPLAY_VALUE_MEMBERS(TextMargins, double, RightMargin) \
  DISPLAY_VALUE_MEMBERS(TextMargins, double, TopMargin)   \
  DISPLAY_VALUE_MEMBERS(TextMargins, double, BottomMargin)

// A rectangle of a simple fill without margins when new.
class BalloonCalloutClass
    : public PropertyObject<BalloonCalloutClass, TextBackground, BalloonCallout, TextMargins> {
 public:
  // The interface list has no ISymbol and the base is PropertyObject, not SymbolObject, so a
  // background gets none of the draw methods that the text symbol inherits.
  static constexpr GUID kClsid = kClsidBalloonCallout;
  static constexpr const char* kDescription = "BalloonCallout Class";
  static constexpr const char* kDisplayName = "Balloon Callout";

  HRESULT FinalConstruct() override;

  // TextBackground declares no members, so whoever holds a text symbol's Background has to query
  // for BalloonCallout or TextMargins to reach these values.
  DISPLAY_VALUE_MEMBERS(BalloonCallout, double, LeaderTolerance)
  DISPLAY_VALUE_MEMBERS(BalloonCallout, LONG, Style)
  DISPLAY_OBJECT_MEMBERS(BalloonCallout, FillSymbol, Symbol)
  DISPLAY_TEXT_MARGINS_MEMBERS
};

// Simple lines as leader and accent bar and a simple fill as border when new. It is also a
// chart's leader.
class LineCalloutClass : public PropertyObject<LineCalloutClass, TextBackground, LineCallout,
                                               TextMargins, ChartLeader> {
 public:
  static constexpr GUID kClsid = kClsidLineCallout;
  static constexpr const char* kDescription = "LineCallout Class";
  static constexpr const char* kDisplayName = "Line Callout";

  // The defaults take three symbol objects: two lines and a fill. The HRESULT is how a failure
  // with one of them is reported.
  HRESULT FinalConstruct() override;

  // Border is a fill symbol, which carries a colour and an outline of its own, while AccentBar and
  // LeaderLine are plain line symbols.
  DISPLAY_VALUE_MEMBERS(LineCallout, double, LeaderTolerance)
  DISPLAY_OBJECT_MEMBERS(LineCallout, FillSymbol, Border)
  DISPLAY_VALUE_MEMBERS(LineCallout, double, Gap)
  DISPLAY_OBJECT_MEMBERS(LineCallout, ILineSymbol, AccentBar)
  DISPLAY_VALUE_MEMBERS(LineCallout, LONG, Style)
  DISPLAY_OBJECT_MEMBERS(LineCallout, ILineSymbol, LeaderLine)
  DISPLAY_TEXT_MARGINS_MEMBERS
};

// A simple line as leader, snapping by itself, when new.
class SimpleLineCalloutClass
    : public PropertyObject<SimpleLineCalloutClass, TextBackground, SimpleLineCallout> {
 public:
  // TextMargins is not among the interfaces here, so code that asks a background for its margins
  // must cope with not getting them.
  static constexpr GUID kClsid = kClsidSimpleLineCallout;
  static constexpr const char* kDescription = "SimpleLineCallout Class";
  static constexpr const char* kDisplayName = "Simple Line Callout";

  HRESULT FinalConstruct() override;

  // LeaderTolerance is declared separately in each callout interface with no common base for it,
  // so a caller must know which callout it holds. AutoSnap is a VARIANT_BOOL, whose true value is
  // -1: compare it with VARIANT_FALSE, not with 1.
  DISPLAY_VALUE_MEMBERS(SimpleLineCallout, double, LeaderTolerance)
  DISPLAY_OBJECT_MEMBERS(SimpleLineCallout, ILineSymbol, LeaderLine)
  DISPLAY_VALUE_MEMBERS(SimpleLineCallout, VARIANT_BOOL, AutoSnap)
};

// A simple marker, not scaled to the text, when new.
class MarkerTextBackgroundClass
    : public PropertyObject<MarkerTextBackgroundClass, TextBackground, MarkerTextBackground> {
 public:
  static constexpr GUID kClsid = kClsidMarkerTextBackground;
  static constexpr const char* kDescription = "MarkerTextBackground Class";
  static constexpr const char* kDisplayName = "Marker Text Background";

  HRESULT FinalConstruct() override;

  // Symbol is a marker here but a fill in BalloonCallout, so the shared name does not make the two
  // interchangeable.
  DISPLAY_OBJECT_MEMBERS(MarkerTextBackground, MarkerSymbol, Symbol)
  DISPLAY_VALUE_MEMBERS(MarkerTextBackground, VARIANT_BOOL, ScaleToFit)
};

}  // namespace display
