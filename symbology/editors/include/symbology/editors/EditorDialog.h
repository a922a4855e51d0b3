// CEditorDialog: what every symbol editor dialog shares over the help dialog: the preview's
// transformation and its zoom (image buttons 2752, 2753, 2754 and list 2758 in every editor
// template), the "Units:" list kept under the editor's profile section, the tabs of the pages
// with their host, the dialog's own page site named after the editor, OK's apply of the dirty
// pages and the help that goes to the shown page inside the page host.
#pragma once

#include <array>
#include <string>

#include "com/ComPtr.h"
#include "display/ViewInterfaces.h"
#include "morrow/Buttons.h"
#include "morrow/HelpDialog.h"
#include "symbology/editors/EditorPageHost.h"
#include "symbology/editors/EditorPageSink.h"
#include "symbology/editors/EditorTabs.h"
#include "symbology/editors/EditorUnits.h"
#include "symbology/editors/EditorZoom.h"
#include "ui/ListControl.h"
#include "win/Painting.h"

namespace symbology {

class CEditorDialog : public morrow::CHelpDialog {
 public:
  static constexpr int kZoomIn = 2752;
  static constexpr int kZoomOut = 2753;
  static constexpr int kZoomFull = 2754;
  static constexpr int kZoomList = 2758;

  // An editor's template, its own controls and names.
  struct Frame {
    win::UINT dialog;
    int preview;
    int units;
    int tabs;
    int pageArea;
    // The class name of the dialog's page site.
    const char* siteClassName;
    // Where the units choice is kept (key "Units").
    const char* profileSection;
  };

  // The template comes from the current module's resources; `flag` is the help dialog's.
  CEditorDialog(const Frame& frame, win::HWND parent, bool flag);
  ~CEditorDialog() override;

  // Replaces the caption when not empty.
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The preview's transformation, which the zoom changes.
  IDisplayTransformation* PreviewTransformation() const { return transformation_.Get(); }

 protected:
  // WM_INITDIALOG's shared steps, which each editor calls in its own order: the base
  // initialisation with the caption; the units list (the profile's units when `fromProfile`,
  // else points); the zoom buttons' pictures and entries with "100%" selected, the units list
  // hidden when the units flag is off; the transformation bound to the preview, its resolution
  // the zoom's base; the page site made the host's sink.
  void InitFrame();
  void InitUnits(bool fromProfile);
  void InitZoomAndUnitsList();
  void BindPreview();
  void ConnectSite();

  // Tabs for the pages, which get the units of the list.
  void FillTabs(EditorPageArrays& arrays) { tabs_.FillTabs(arrays, units_.Units()); }
  // OK: the dirty pages are applied, then the dialog ends with IDOK.
  void ApplyPagesAndClose();
  // Indices outside the entries change nothing; else the zoom takes the entry, the list shows
  // it and the preview redraws.
  void SetZoom(int32_t index);
  // Selects an entry by code, unheard by the handlers.
  void SelectEntry(ui::ListControl& list, int32_t index);

  // Redraws the preview (editors that show more redraw that too).
  virtual void RedrawPreview();
  // A page changed its working copy: the dirty pages are applied to the editor's own object,
  // whose preview then redraws (the caller's object changes only on OK).
  virtual void OnPageChanged();
  // WM_DRAWITEM for an editor's own control; false leaves the item to the control.
  virtual bool DrawEditorItem(const win::DRAWITEMSTRUCT& item) = 0;
  // WM_DESTROY: the tabs are cleared and the units written, also when the list was hidden.
  virtual void OnDestroy();

  void OnHelpInfo(const win::HELPINFO& info) override;
  void OnContextMenu(win::HWND window, win::POINT point) override;

  std::string title_;
  bool showUnits_ = true;
  // True while the editor selects entries itself.
  bool quiet_ = false;
  com::ComPtr<IDisplayTransformation> transformation_;
  EditorUnits units_;
  EditorZoom zoom_;
  CEditorPageHost host_;
  EditorTabs tabs_;

 private:
  bool InPageHost(win::POINT screenPoint) const;

  Frame frame_;
  std::array<morrow::QwImageButton, 3> zoomButtons_;
  com::ComPtr<EditorPageSink> site_;
  // True while the changed pages are applied: their clean state is no change to apply.
  bool applyingPages_ = false;
};

}  // namespace symbology
