// CLineDecorationEditor: the modal "Line Decoration Editor" (dialog 2048) that edits a line
// decoration on a clone: a preview line carrying it, the "Layers" list with an entry per
// element (entry i is element i), the "Type:" of the selected element, the "Units:" and a tab
// for each page that applies to the selected element. OK hands the clone back.
#pragma once

#include <array>

#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "display/ViewInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "morrow/Buttons.h"
#include "symbology/editors/EditorDialog.h"
#include "symbology/editors/EditorTypeList.h"
#include "symbology/framework/RadioPictures.h"
#include "ui/ListBox.h"
#include "win/Gdi.h"

namespace symbology {

class CLineDecorationEditor : public CEditorDialog {
 public:
  static constexpr win::UINT kDialog = 2048;

  // The template comes from the current module's resources.
  explicit CLineDecorationEditor(win::HWND parent);
  ~CLineDecorationEditor() override;

  // Edits a clone of `*decoration`, previewed along a clone of `line` (none: a new cartographic
  // line); on OK `*decoration` is replaced by the edited clone and `*changed` is VARIANT_TRUE.
  // The caller's objects are never changed.
  HRESULT EditDecoration(LineDecoration** decoration, ILineSymbol* line, VARIANT_BOOL* changed,
                         VARIANT_BOOL showUnits);

  bool OnInitDialog() override;
  void OnOK() override;

  LineDecoration* EditedDecoration() const { return decoration_.Get(); }
  ILineSymbol* PreviewLine() const { return line_.Get(); }

 protected:
  void RedrawPreview() override;
  bool DrawEditorItem(const win::DRAWITEMSTRUCT& item) override;
  void OnDestroy() override;

 private:
  void EnsureElement();
  void RebuildPages(int32_t index);
  void FillElementList();
  void FillTypeList();
  void SelectElementType(int32_t index);
  void InitButtons();
  void DrawPreviewLine(const win::DRAWITEMSTRUCT& item);
  void DrawElementEntry(const win::DRAWITEMSTRUCT& item);
  void DrawElementSample(LineDecorationElement* element, win::HDC dc, const win::RECT& rect);
  int32_t ElementCount() const;
  com::ComPtr<LineDecorationElement> ElementAt(int32_t index) const;
  ui::ListBox& Elements() const;
  void OnAddElement();
  void OnRemoveElement();
  void OnMoveElement(int32_t step);
  void OnCopyElement();
  void OnPasteElement();
  void OnTypeChange();
  void OnElementSelect();

  com::ComPtr<LineDecoration> decoration_;
  com::ComPtr<IClone> copy_;
  com::ComPtr<ILineSymbol> line_;
  com::ComPtr<IDisplayTransformation> listTransformation_;
  bool straight_ = true;
  // The element whose pages show.
  int32_t lastChosen_ = 0;
  win::HBRUSH frameBrush_ = 0;
  RadioPictures samplePictures_;
  EditorTypeList types_;
  // The element buttons; the zoom buttons are the frame's.
  std::array<morrow::QwImageButton, 8> imageButtons_;
};

}  // namespace symbology
