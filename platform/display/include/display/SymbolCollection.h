// SymbolCollection: symbols kept under identifiers, as annotation code draws them by
// identifier.
#pragma once

#include <vector>

#include "com/Bstr.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/SymbolInterfaces.h"

struct ISymbolIdentifier2 : IUnknown {
  COM_INTERFACE_ID("{8C2F6E41-5B7A-4D0E-A3C9-1E4B7D2F6A85}");
  virtual HRESULT ID(LONG* id) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Symbol(ISymbol** symbol) = 0;
};

struct ISymbolCollection2 : IUnknown {
  COM_INTERFACE_ID("{7ED742B9-0AEF-40A0-A9A5-DE2A302692F2}");
  // Keeps the symbol (by reference) under the next identifier (0, 1, ...); `id` may be null.
  virtual HRESULT AddSymbol(ISymbol* symbol, const com::Bstr& name, ISymbolIdentifier2** id) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  // E_INVALIDARG for an identifier the collection did not give.
  virtual HRESULT SymbolById(LONG id, ISymbol** symbol) = 0;
};

namespace display {

class SymbolCollectionClass : public com::ComObject<ISymbolCollection2> {
 public:
  static constexpr GUID kClsid = kClsidSymbolCollection;
  static constexpr const char* kDescription = "SymbolCollection Class";

  HRESULT AddSymbol(ISymbol* symbol, const com::Bstr& name, ISymbolIdentifier2** id) override;
  HRESULT Count(LONG* count) override;
  HRESULT SymbolById(LONG id, ISymbol** symbol) override;

 private:
  std::vector<com::ComPtr<ISymbolIdentifier2>> symbols_;  // at their identifiers
};

}  // namespace display
