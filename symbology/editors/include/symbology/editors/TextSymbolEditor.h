// CTextSymbolEditor: the modal "Editor" that edits a text symbol on a clone: a preview of the
// symbol with a sample text where it has none, the "Symbol PropertyPages" that apply to it in
// its tabs, each given the caller's context object beside the symbol. OK hands the clone back
// with the text it came with.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "display/TextInterfaces.h"
#include "symbology/editors/TextEditorDialog.h"

namespace symbology {

class CTextSymbolEditor : public CTextEditorDialog {
 public:
  // `context` (may be null) goes into every page's object set after the symbol.
  CTextSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent);

  // Edits a clone of `*symbol`; on OK `*symbol` is replaced by the edited clone and `*changed`
  // is VARIANT_TRUE. The caller's object is never changed.
  HRESULT Run(ITextSymbol** symbol, VARIANT_BOOL* changed, VARIANT_BOOL showUnits);

  ITextSymbol* WorkingSymbol() const { return symbol_.Get(); }

 private:
  void RebuildPages() override;
  void SelectType() override;
  void ChangeType(REFCLSID clsid) override;
  void DrawPreview(const win::DRAWITEMSTRUCT& item) override;

  com::ComPtr<IUnknown> context_;
  com::ComPtr<ITextSymbol> symbol_;
  // What the preview shows while editing: the symbol's own text, else a sample.
  com::Bstr previewText_;
};

}  // namespace symbology
