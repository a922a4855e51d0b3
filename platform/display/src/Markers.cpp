/*
 * Gives each kind of marker symbol its starting properties when it is constructed. Each chain
 * begins with the shared MarkerDefaults, adds its own names and ends by storing them in Values().
 * The painting code looks properties up by these same names, so both must change together.
 */
#include "display/Markers.h"

#include "Defaults.h"

namespace display {

HRESULT SimpleMarkerSymbolClass::FinalConstruct() {
  return MarkerDefaults()
      .Value("Style", int32_t{0})
      .Flag("Outline", false)
      .Value("OutlineSize", 1.0)
      .Color("OutlineColor", kBlack)
      .Into(Values());
}

HRESULT CharacterMarkerSymbolClass::FinalConstruct() {
  // Index 65 is a code point, the letter A.
  return MarkerDefaults()
      .Font("Font", "Arial", kMarkerSize)
      .Value("CharacterIndex", int32_t{65})
      .Value("XScale", 1.0)
      .Value("YScale", 1.0)
      .Into(Values());
}

HRESULT PictureMarkerSymbolClass::FinalConstruct() {
  return MarkerDefaults()
      .None("Picture")
      .Color("BackgroundColor", kWhite)
      .None("TransparentColor")
      .Flag("Swap", false)
      .Into(Values());
}

HRESULT ArrowMarkerSymbolClass::FinalConstruct() {
  return MarkerDefaults().Value("Length", 8.0).Value("Width", 6.0).Into(Values());
}

HRESULT HostSpecificMarkerSymbolClass::FinalConstruct() {
  return MarkerDefaults().Into(Values());
}

}  // namespace display
