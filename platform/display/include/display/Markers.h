// The marker symbols, property objects (the interfaces carry the plain names, the classes add
// "Class"). A new marker is black, 8 points, upright and centred.
#pragma once

#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

// A circle without outline when new.
class SimpleMarkerSymbolClass : public SymbolObject<SimpleMarkerSymbolClass, SimpleMarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidSimpleMarkerSymbol;
  static constexpr const char* kDescription = "SimpleMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Simple Marker Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(SimpleMarkerSymbol, LONG, Style)
  DISPLAY_VALUE_MEMBERS(SimpleMarkerSymbol, VARIANT_BOOL, Outline)
  DISPLAY_VALUE_MEMBERS(SimpleMarkerSymbol, double, OutlineSize)
  DISPLAY_OBJECT_MEMBERS(SimpleMarkerSymbol, IColor, OutlineColor)
};

// Character 65 of an 8-point "Arial" when new, unstretched.
class CharacterMarkerSymbolClass
    : public SymbolObject<CharacterMarkerSymbolClass, CharacterMarkerSymbol, CharacterMarkerScale> {
 public:
  static constexpr GUID kClsid = kClsidCharacterMarkerSymbol;
  static constexpr const char* kDescription = "CharacterMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Character Marker Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(CharacterMarkerSymbol, IFontDisp, Font)
  DISPLAY_VALUE_MEMBERS(CharacterMarkerSymbol, LONG, CharacterIndex)
  DISPLAY_VALUE_MEMBERS(CharacterMarkerScale, double, XScale)
  DISPLAY_VALUE_MEMBERS(CharacterMarkerScale, double, YScale)
};

// No picture when new; a white background and no transparent colour.
class PictureMarkerSymbolClass
    : public SymbolObject<PictureMarkerSymbolClass, PictureMarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidPictureMarkerSymbol;
  static constexpr const char* kDescription = "PictureMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Picture Marker Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
  DISPLAY_OBJECT_MEMBERS(PictureMarkerSymbol, IPictureDisp, Picture)
  DISPLAY_OBJECT_MEMBERS(PictureMarkerSymbol, IColor, BackgroundColor)
  DISPLAY_OBJECT_MEMBERS(PictureMarkerSymbol, IColor, TransparentColor)
  DISPLAY_VALUE_MEMBERS(PictureMarkerSymbol, VARIANT_BOOL, Swap)
};

// 8 points long and 6 wide when new.
class ArrowMarkerSymbolClass : public SymbolObject<ArrowMarkerSymbolClass, ArrowMarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidArrowMarkerSymbol;
  static constexpr const char* kDescription = "ArrowMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Arrow Marker Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(ArrowMarkerSymbol, double, Length)
  DISPLAY_VALUE_MEMBERS(ArrowMarkerSymbol, double, Width)
};

// A marker class that only some hosts draw: the symbol editor leaves it out of its Type list
// under the globe host.
class HostSpecificMarkerSymbolClass
    : public SymbolObject<HostSpecificMarkerSymbolClass, MarkerSymbol> {
 public:
  static constexpr GUID kClsid = kClsidHostSpecificMarkerSymbol;
  static constexpr const char* kDescription = "HostSpecificMarkerSymbol Class";
  static constexpr const char* kDisplayName = "Host-Specific Marker Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_MARKER_SYMBOL_MEMBERS
};

}  // namespace display
