// CTextEditorDialog: the "Editor" dialog (2043) as the text background and text symbol editors
// run it: beside the editor dialog's preview, zoom, units and tabs, a "Type:" list of the classes
// that can replace the edited object. Both open the same way; what the object is, how it is
// previewed and how it goes back to the caller is each editor's own.
#pragma once

#include "symbology/editors/EditorDialog.h"
#include "symbology/editors/EditorTypeList.h"

namespace symbology {

class CTextEditorDialog : public CEditorDialog {
 public:
  // The page of the selected tab.
  IUnknown* ShownPage() const { return host_.CurrentPage(); }

  bool OnInitDialog() override;
  void OnOK() override;

 protected:
  // The classes of an editor's Type list and the interface each must answer.
  struct TypeCategory {
    CATID category;
    IID iid;
  };

  // The template comes from the current module's resources.
  CTextEditorDialog(const Frame& frame, const TypeCategory& types, bool readOnly, win::HWND parent);

  void SetShowUnits(VARIANT_BOOL showUnits) { showUnits_ = showUnits != VARIANT_FALSE; }
  // The pages in the tabs, each with the units of the list; then the preview redraws.
  void ShowPages(EditorPageArrays& arrays);
  // Selects the last Type entry of `clsid`; without one the selection stays.
  void SelectTypeOf(REFCLSID clsid);
  // Draws a text symbol at the centre of the preview's item rectangle.
  void DrawTextAtCentre(IUnknown* symbol, const win::DRAWITEMSTRUCT& item) const;

  // The pages of the edited object, shown through ShowPages.
  virtual void RebuildPages() = 0;
  // Selects the Type entry of the edited object.
  virtual void SelectType() = 0;
  // The user chose the Type `clsid`.
  virtual void ChangeType(REFCLSID clsid) = 0;
  virtual void DrawPreview(const win::DRAWITEMSTRUCT& item) = 0;

  void OnDestroy() override;

 private:
  bool DrawEditorItem(const win::DRAWITEMSTRUCT& item) override;
  void OnTypeChange();

  TypeCategory types_;
  EditorTypeList typeList_;
};

}  // namespace symbology
