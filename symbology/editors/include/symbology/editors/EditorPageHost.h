// CEditorPageHost: the window over the group box in an editor's tab area in which the page of
// the selected tab shows. It holds the pages of the tabs (a reference each), the page now shown
// and the site of them all, whose notices go on to the editor dialog.
#pragma once

#include "com/ComPtr.h"
#include "symbology/editors/SymbolEditorPageSite.h"
#include "symbology/framework/HeapArray.h"
#include "ui/PageInterfaces.h"
#include "ui/Subclassing.h"
#include "win/WindowMessages.h"

namespace symbology {

class CEditorPageHost : private ui::ISubclass {
 public:
  CEditorPageHost();
  ~CEditorPageHost();
  CEditorPageHost(const CEditorPageHost&) = delete;
  CEditorPageHost& operator=(const CEditorPageHost&) = delete;

  // The group box the host stands over; the pages become children of its parent window.
  void Attach(win::HWND window);
  win::HWND Window() const { return window_; }

  SymbolEditorPageSite& Site() const { return *site_; }
  // The editor dialog's own site (held with a reference), or null.
  void SetSink(IPropertyPageSite* sink);

  // Lets the held pages go (deactivated) and takes these: each gets the site and is activated
  // on the host's rectangle.
  void SetPages(const HeapArray<IUnknown*>& pages);
  void ShowPage(IUnknown* page);
  IUnknown* CurrentPage() const { return current_.Get(); }

  // Right click at a point of the screen: the help menu of the page's control there.
  void OnContextMenu(win::POINT point);
  // F1: the help topic of the page's control asked about.
  void OnHelpInfo(const win::HELPINFO& info);

 private:
  void ReleasePages();
  // WM_NCPAINT: the themed tab background; the default frame is never drawn.
  void OnNcPaint();

  int32_t MsgResponse() override { return ui::emrConsume; }
  void SetMsgResponse(int32_t) override {}
  win::LRESULT WindowProc(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam) override;

  com::ComPtr<SymbolEditorPageSite> site_;
  com::ComPtr<IUnknown> current_;
  HeapArray<IUnknown*> pages_;
  win::HWND window_ = 0;
};

}  // namespace symbology
