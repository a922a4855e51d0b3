/*
 * Starts a new simple line or fill symbol from the default values, the line with a Style of 0.
 */
#include "display/SimpleSymbols.h"

#include "Defaults.h"

namespace display {

HRESULT SimpleLineSymbolClass::FinalConstruct() {
  return LineDefaults().Value("Style", int32_t{0}).Into(Values());
}

HRESULT SimpleFillSymbolClass::FinalConstruct() {
  return FillDefaults().Into(Values());
}

}  // namespace display
