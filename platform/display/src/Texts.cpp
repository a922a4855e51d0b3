/*
 * Fills the property bags of the text symbol, three callouts and the marker text background with
 * their starting values. FinalConstruct builds a chain of named defaults and ends it with
 * Into(Values()), whose HRESULT becomes the result of construction. The names are string keys, so
 * a changed spelling here changes the property an object starts with. Two of the callouts also
 * pass their chain through a shared helper for the margins.
 */
#include "display/Texts.h"

#include "Defaults.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"

namespace display {
namespace {

// Used for both the Font entry and the Size entry of the text symbol, so that the two start out in
// agreement.
constexpr double kTextSize = 8.0;

// Takes a non-const reference, so callers need a named Defaults; a temporary would not bind. It
// returns the same object, which lets the caller go straight on to Into.
Defaults& WithNoMargins(Defaults& defaults) {
  return defaults.Value("LeftMargin", 0.0)
      .Value("RightMargin", 0.0)
      .Value("TopMargin", 0.0)
      .Value("BottomMargin", 0.0);
}

}  // namespace

HRESULT TextSymbolClass::FinalConstruct() {
  // The literal's type goes with the value: int32_t{0} and 0.0 reach Value as different types, so
  // keep the spelling when changing a default. Background, TextFillSymbol and MaskSymbol are
  // entered through None, with no object made for them.
  return Defaults()
      .Font("Font", "Arial", kTextSize)
      .Value("Size", kTextSize)
      .Color("Color", kBlack)
      .Value("Text", std::string())
      .Value("VerticalAlignment", int32_t{0})
      .Value("HorizontalAlignment", int32_t{0})
      .Value("Angle", 0.0)
      .Flag("RightToLeft", false)
      .Value("BreakCharacter", int32_t{0})
      .Flag("Clip", false)
      .Value("XOffset", 0.0)
      .Value("YOffset", 0.0)
      .Color("ShadowColor", kBlack)
      .Value("ShadowXOffset", 0.0)
      .Value("ShadowYOffset", 0.0)
      .Value("Position", int32_t{0})
      .Value("Case", int32_t{0})
      .Value("CharacterSpacing", 0.0)
      .Value("CharacterWidth", 100.0)
      .Value("WordSpacing", 100.0)
      .Flag("Kerning", true)
      .Value("Leading", 0.0)
      .Value("Direction", int32_t{0})
      .Value("FlipAngle", 90.0)
      .None("Background")
      .None("TextFillSymbol")
      .Flag("CJKCharacterOrientation", false)
      .Value("MaskStyle", int32_t{0})
      .Value("MaskSize", 2.0)
      .None("MaskSymbol")
      .Into(Values());
}

HRESULT BalloonCalloutClass::FinalConstruct() {
  Defaults defaults;
  // Symbol gets a fill symbol object from the start, unlike the None entries of the text symbol.
  defaults.Value("LeaderTolerance", 0.0)
      .Value("Style", int32_t{0})
      .Object<SimpleFillSymbolClass>("Symbol");
  return WithNoMargins(defaults).Into(Values());
}

HRESULT LineCalloutClass::FinalConstruct() {
  Defaults defaults;
  // Border, AccentBar and LeaderLine are named as separate objects, although the last two share a
  // class.
  defaults.Value("LeaderTolerance", 0.0)
      .Object<SimpleFillSymbolClass>("Border")
      .Value("Gap", 0.0)
      .Object<SimpleLineSymbolClass>("AccentBar")
      .Value("Style", int32_t{0})
      .Object<SimpleLineSymbolClass>("LeaderLine");
  return WithNoMargins(defaults).Into(Values());
}

HRESULT SimpleLineCalloutClass::FinalConstruct() {
  return Defaults()
      .Value("LeaderTolerance", 0.0)
      .Object<SimpleLineSymbolClass>("LeaderLine")
      .Flag("AutoSnap", true)
      .Into(Values());
}

HRESULT MarkerTextBackgroundClass::FinalConstruct() {
  return Defaults()
      .Object<SimpleMarkerSymbolClass>("Symbol")
      .Flag("ScaleToFit", false)
      .Into(Values());
}

}  // namespace display
