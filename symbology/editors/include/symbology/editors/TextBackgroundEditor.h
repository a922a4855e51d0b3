// CTextBackgroundEditor: the modal "Editor" that edits a text background (a callout, a marker
// background or any class of the text background classes) on a clone, shown behind a text in
// the preview, with the "Text Background PropertyPages" in its tabs. OK hands the clone back.
#pragma once

#include "com/ComPtr.h"
#include "display/TextInterfaces.h"
#include "symbology/editors/TextEditorDialog.h"

namespace symbology {

class CTextBackgroundEditor : public CTextEditorDialog {
 public:
  CTextBackgroundEditor(bool readOnly, win::HWND parent);

  // Edits a clone of `*background`, previewed behind a copy of `text` (none: a new text
  // symbol); on OK `*background` is replaced by the edited clone and `*changed` is VARIANT_TRUE.
  // The caller's objects are never changed.
  HRESULT Run(TextBackground** background, ITextSymbol* text, VARIANT_BOOL* changed,
              VARIANT_BOOL showUnits);

  // The edited background and the text symbol that carries it in the preview.
  TextBackground* WorkingBackground() const { return background_.Get(); }
  FormattedTextSymbol* PreviewTextSymbol() const { return preview_.Get(); }

 private:
  void RebuildPages() override;
  void SelectType() override;
  void ChangeType(REFCLSID clsid) override;
  void DrawPreview(const win::DRAWITEMSTRUCT& item) override;
  // The preview text carries the working background again whenever the preview redraws.
  void RedrawPreview() override;

  com::ComPtr<TextBackground> background_;
  com::ComPtr<FormattedTextSymbol> preview_;
};

}  // namespace symbology
