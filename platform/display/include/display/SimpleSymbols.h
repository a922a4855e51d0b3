// The simple line and fill symbols, property objects. A new line is solid, black and 1 point
// wide; a new fill is black with such a line as its outline. (The interfaces carry the names
// `SimpleLineSymbol` and `SimpleFillSymbol`; the classes add "Class".)
#pragma once

#include "display/PropertyObject.h"
#include "display/SymbolInterfaces.h"

namespace display {

class SimpleLineSymbolClass
    : public PropertyObject<SimpleLineSymbolClass, ISymbol, SimpleLineSymbol> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{7914E5F9-C892-11D0-8BB6-080009EE4E41}");
  static constexpr const char* kDescription = "SimpleLineSymbol Class";

  HRESULT FinalConstruct() override;

  HRESULT Color(IColor** color) override;
  HRESULT SetColor(IColor* color) override;
  HRESULT Width(double* width) override;
  HRESULT SetWidth(double width) override;
  HRESULT Style(int32_t* style) override;
  HRESULT SetStyle(int32_t style) override;
};

class SimpleFillSymbolClass
    : public PropertyObject<SimpleFillSymbolClass, ISymbol, SimpleFillSymbol> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{7914E603-C892-11D0-8BB6-080009EE4E41}");
  static constexpr const char* kDescription = "SimpleFillSymbol Class";

  HRESULT FinalConstruct() override;

  HRESULT Color(IColor** color) override;
  HRESULT SetColor(IColor* color) override;
  HRESULT Outline(ILineSymbol** outline) override;
  HRESULT SetOutline(ILineSymbol* outline) override;
};

}  // namespace display
