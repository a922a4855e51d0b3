// The line symbols beside the simple line (SimpleSymbols.h), line templates and line
// decorations, property objects. A new line is black and 1 point wide.
#pragma once

#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

#define DISPLAY_LINE_PROPERTIES_MEMBERS                              \
  DISPLAY_VALUE_MEMBERS(LineProperties, double, Offset)              \
  DISPLAY_VALUE_MEMBERS(LineProperties, VARIANT_BOOL, Flip)          \
  DISPLAY_OBJECT_MEMBERS(LineProperties, LineDecoration, Decoration) \
  DISPLAY_OBJECT_MEMBERS(LineProperties, LineTemplate, Template)

// Butt caps and miter joins when new; no offset, decoration or template.
class CartographicLineSymbolClass
    : public SymbolObject<CartographicLineSymbolClass, CartographicLineSymbol, LineProperties> {
 public:
  static constexpr GUID kClsid = kClsidCartographicLineSymbol;
  static constexpr const char* kDescription = "CartographicLineSymbol Class";
  static constexpr const char* kDisplayName = "Cartographic Line Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(CartographicLineSymbol, LONG, Cap)
  DISPLAY_VALUE_MEMBERS(CartographicLineSymbol, LONG, Join)
  DISPLAY_LINE_PROPERTIES_MEMBERS
};

// Hashes of a simple line at 45 degrees when new.
class HashLineSymbolClass
    : public SymbolObject<HashLineSymbolClass, HashLineSymbol, LineProperties> {
 public:
  static constexpr GUID kClsid = kClsidHashLineSymbol;
  static constexpr const char* kDescription = "HashLineSymbol Class";
  static constexpr const char* kDisplayName = "Hash Line Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(HashLineSymbol, double, Angle)
  DISPLAY_OBJECT_MEMBERS(HashLineSymbol, ILineSymbol, HashSymbol)
  DISPLAY_LINE_PROPERTIES_MEMBERS
};

// Simple markers along the line when new.
class MarkerLineSymbolClass
    : public SymbolObject<MarkerLineSymbolClass, MarkerLineSymbol, LineProperties> {
 public:
  static constexpr GUID kClsid = kClsidMarkerLineSymbol;
  static constexpr const char* kDescription = "MarkerLineSymbol Class";
  static constexpr const char* kDisplayName = "Marker Line Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(MarkerLineSymbol, MarkerSymbol, Marker)
  DISPLAY_LINE_PROPERTIES_MEMBERS
};

// No picture when new; a white background, no transparent colour, unscaled.
class PictureLineSymbolClass : public SymbolObject<PictureLineSymbolClass, PictureLineSymbol> {
 public:
  static constexpr GUID kClsid = kClsidPictureLineSymbol;
  static constexpr const char* kDescription = "PictureLineSymbol Class";
  static constexpr const char* kDisplayName = "Picture Line Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(PictureLineSymbol, IPictureDisp, Picture)
  DISPLAY_OBJECT_MEMBERS(PictureLineSymbol, IColor, BackgroundColor)
  DISPLAY_OBJECT_MEMBERS(PictureLineSymbol, IColor, TransparentColor)
  DISPLAY_VALUE_MEMBERS(PictureLineSymbol, double, XScale)
  DISPLAY_VALUE_MEMBERS(PictureLineSymbol, double, YScale)
  DISPLAY_VALUE_MEMBERS(PictureLineSymbol, VARIANT_BOOL, Rotate)
  DISPLAY_VALUE_MEMBERS(PictureLineSymbol, VARIANT_BOOL, Swap)
};

// An interval of 1 point and no pattern when new.
class LineTemplateClass : public PropertyObject<LineTemplateClass, LineTemplate> {
 public:
  static constexpr GUID kClsid = kClsidLineTemplate;
  static constexpr const char* kDescription = "LineTemplate Class";
  static constexpr const char* kDisplayName = "Line Template";

  HRESULT FinalConstruct() override;

  DISPLAY_VALUE_MEMBERS(LineTemplate, double, Interval)
  HRESULT ClearPatternElements() override;
  HRESULT AddPatternElement(double mark, double gap) override;
  HRESULT PatternElementCount(LONG* count) override;
  HRESULT PatternElement(LONG index, double* mark, double* gap) override;
};

// No elements when new.
class LineDecorationClass : public PropertyObject<LineDecorationClass, LineDecoration> {
 public:
  static constexpr GUID kClsid = kClsidLineDecoration;
  static constexpr const char* kDescription = "LineDecoration Class";
  static constexpr const char* kDisplayName = "Line Decoration";

  HRESULT FinalConstruct() override;

  HRESULT AddElement(LineDecorationElement* element) override;
  HRESULT RemoveElement(LONG index) override;
  HRESULT MoveElement(LineDecorationElement* element, LONG index) override;
  HRESULT Element(LONG index, LineDecorationElement** element) override;
  HRESULT ElementCount(LONG* count) override;
};

// An arrow marker at the end of the line (position 1 as a ratio), rotated with the line and
// not flipped, when new.
class SimpleLineDecorationElementClass
    : public PropertyObject<SimpleLineDecorationElementClass, LineDecorationElement,
                            SimpleLineDecorationElement> {
 public:
  static constexpr GUID kClsid = kClsidSimpleLineDecorationElement;
  static constexpr const char* kDescription = "SimpleLineDecorationElement Class";
  static constexpr const char* kDisplayName = "Simple Line Decoration Element";

  HRESULT FinalConstruct() override;

  HRESULT AddPosition(double position) override;
  HRESULT ClearPositions() override;
  DISPLAY_VALUE_MEMBERS(LineDecorationElement, VARIANT_BOOL, PositionAsRatio)
  HRESULT PositionCount(LONG* count) override;
  HRESULT Position(LONG index, double* position) override;
  // Recorded with the element's class and the line's points.
  HRESULT Draw(win::HDC dc, ITransformation* transformation, IGeometry* line) override;

  DISPLAY_VALUE_MEMBERS(SimpleLineDecorationElement, VARIANT_BOOL, FlipAll)
  DISPLAY_VALUE_MEMBERS(SimpleLineDecorationElement, VARIANT_BOOL, FlipFirst)
  DISPLAY_VALUE_MEMBERS(SimpleLineDecorationElement, VARIANT_BOOL, Rotate)
  DISPLAY_OBJECT_MEMBERS(SimpleLineDecorationElement, MarkerSymbol, Marker)
};

}  // namespace display
