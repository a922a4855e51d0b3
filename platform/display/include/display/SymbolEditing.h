// The symbol property editor as a host reaches it: created from the registry by its ProgID,
// it edits a marker, line or fill symbol in its window. The symbol server implements it.
#pragma once

#include "com/Bstr.h"
#include "com/Types.h"
#include "com/Unknown.h"
#include "display/SymbolInterfaces.h"

namespace symbol_editor {

inline constexpr const char* kSymbolEditorProgId = "ovraDisplayUI.SymbolEditor";

// The symbol property editor: the symbol is edited on a clone; on a change the clone replaces
// `*symbol`.
struct SymbolEditing : IUnknown {
  COM_INTERFACE_ID("{0FF8FC80-5305-11D2-97E2-0080C7E04196}");
  // A title that is not empty replaces the dialog's caption.
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_ShowUnits(VARIANT_BOOL show) = 0;
  virtual HRESULT get_ShowUnits(VARIANT_BOOL* show) = 0;
  virtual HRESULT Edit(ISymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) = 0;
};

}  // namespace symbol_editor
