// SymbolSelector: the COM class through which callers hand over symbols of one kind, let the user
// choose in the Symbol Selector and read the resulting symbols back.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "symbology/editors/SymbolOptionsPanel.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/ObjectRoot.h"

namespace symbology {

class SymbolSelector : public ObjectRoot<SymbolSelecting, SelectorContext, SelectedItemName> {
 public:
  static constexpr CLSID kClsid = kSymbolSelectorClsid;

  const char* GetClassName() const override { return "SymbolSelector"; }
  HRESULT GetClassID(CLSID* clsid) override;

  // Every symbol must offer ObjectClone: one that does not is refused (E_INVALIDARG).
  HRESULT AddSymbol(IUnknown* symbol, VARIANT_BOOL* added) override;
  HRESULT get_Symbol(LONG index, ISymbol** symbol) override;
  HRESULT SelectSymbol(OLE_HANDLE parent, VARIANT_BOOL* chosen) override;

  HRESULT put_Context(IUnknown* context) override;
  HRESULT get_Context(TextPropsFlags** context) override;

  HRESULT get_Name(com::Bstr* name) override;

 private:
  SelectorSymbols symbols_;
  com::ComPtr<IUnknown> context_;
  std::string chosenItemName_;
};

}  // namespace symbology
