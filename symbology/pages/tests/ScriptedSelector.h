// The symbol selector as a test scripts it, registered in process under the selector's class
// id for the life of a ScopedSelector: it refuses no symbol and answers with `choice`.
#pragma once

#include <vector>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "display/SymbolInterfaces.h"
#include "symbology/framework/EditingInterfaces.h"

namespace symbology::testing {

inline constexpr CLSID kSelectorClsid = com::GuidLiteral("{D20B08DF-4FF4-11D2-AB02-00C04FA334B3}");

// The symbol selector as a test scripts it: refuses no symbol, answers with `choice`.
class ScriptedSelector final : public com::ComObject<SymbolSelecting> {
 public:
  HRESULT AddSymbol(IUnknown* symbol, VARIANT_BOOL* added) override {
    offered.emplace_back(symbol);
    *added = symbol ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_Symbol(LONG index, ISymbol** symbol) override {
    *symbol = nullptr;
    if (index != 0 || !choice) return E_INVALIDARG;
    return choice->QueryInterface(ISymbol::kIid, reinterpret_cast<void**>(symbol));
  }
  HRESULT SelectSymbol(OLE_HANDLE, VARIANT_BOOL* chosen) override {
    ++dialogs;
    *chosen = choice ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  static inline com::ComPtr<IUnknown> choice;
  static inline int dialogs = 0;
  static inline std::vector<com::ComPtr<IUnknown>> offered;
};

inline HRESULT CreateScriptedSelector(IUnknown* outer, REFIID iid, void** ppv) {
  return com::CreateInstance<ScriptedSelector>(outer, iid, ppv);
}

// Registers the scripted selector and clears its script, for the life of the object.
class ScopedSelector {
 public:
  ScopedSelector() {
    com::RegisterClass({kSelectorClsid, nullptr, nullptr, "Test selector", "Apartment", nullptr,
                        &CreateScriptedSelector});
    ScriptedSelector::choice.Reset();
    ScriptedSelector::dialogs = 0;
    ScriptedSelector::offered.clear();
  }
  ~ScopedSelector() {
    com::RevokeClass(kSelectorClsid);
    ScriptedSelector::choice.Reset();
  }
  ScopedSelector(const ScopedSelector&) = delete;
  ScopedSelector& operator=(const ScopedSelector&) = delete;
};

}  // namespace symbology::testing
