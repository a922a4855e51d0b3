// LibrarySymbol: a symbol of the project's library, with its sub symbols.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {

// Holds its children by counted pointers of the concrete class, which lets CreateSubSymbol compare
// their names directly.
class LibrarySymbol : public com::ComObject<IVxLibrarySymbol> {
 public:
  explicit LibrarySymbol(std::string name) : name_(std::move(name)) {}

  HRESULT Name(com::Bstr* name) override;
  HRESULT SubSymbols(IVxSubSymbolList** subSymbols) override;
  HRESULT CreateSubSymbol(const com::Bstr& name, IVxLibrarySymbol** subSymbol) override;

  const std::string& NameText() const { return name_; }
  // Gives direct write access to the children. Items added this way bypass the empty and duplicate
  // name checks of CreateSubSymbol, so the caller must keep those rules.
  std::vector<com::ComPtr<LibrarySymbol>>& SubSymbolItems() { return subSymbols_; }

 private:
  std::string name_;
  std::vector<com::ComPtr<LibrarySymbol>> subSymbols_;
};

}  // namespace schematic
