// The simple line and fill symbols, property objects. A new line is solid, black and 1 point
// wide; a new fill is black with such a line as its outline. (The interfaces carry the names
// `SimpleLineSymbol` and `SimpleFillSymbol`; the classes add "Class".)
#pragma once

#include "display/ClassIds.h"
#include "display/SymbolObject.h"

namespace display {

class SimpleLineSymbolClass : public SymbolObject<SimpleLineSymbolClass, SimpleLineSymbol> {
 public:
  static constexpr GUID kClsid = kClsidSimpleLineSymbol;
  static constexpr const char* kDescription = "SimpleLineSymbol Class";
  static constexpr const char* kDisplayName = "Simple Line Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_LINE_SYMBOL_MEMBERS
  DISPLAY_VALUE_MEMBERS(SimpleLineSymbol, LONG, Style)
};

class SimpleFillSymbolClass : public SymbolObject<SimpleFillSymbolClass, SimpleFillSymbol> {
 public:
  static constexpr GUID kClsid = kClsidSimpleFillSymbol;
  static constexpr const char* kDescription = "SimpleFillSymbol Class";
  static constexpr const char* kDisplayName = "Simple Fill Symbol";

  HRESULT FinalConstruct() override;

  DISPLAY_FILL_SYMBOL_MEMBERS
};

}  // namespace display
