// IInformationSymbol: the symbol of a panel that shows symbol rows, for the controller's
// symbol browser (FontNumber) and symbol editor (SymbolName, the parent of a sub-symbol).
#pragma once

#include <cstdint>
#include <string>

namespace designer {

class IInformationSymbol {
 public:
  virtual ~IInformationSymbol() = default;

  // The panel's own symbol name, "" when it has none.
  virtual std::string SymbolName() = 0;
  // The font number in which the symbol browser opens.
  virtual int16_t FontNumber() = 0;
};

}  // namespace designer
