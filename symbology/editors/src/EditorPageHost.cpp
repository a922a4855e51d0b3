/*
 * Hosts property pages over the place of a window that marks their area. SetPages gives each page
 * the site and activates it as a child of that window's parent; ShowPage then hides the current
 * page and shows the next. Help requests go to the current page. Attach must come before SetPages,
 * which measures the window.
 */
#include "symbology/editors/EditorPageHost.h"

#include <string>

#include "symbology/editors/PageBinding.h"
#include "tavik/Theming.h"
#include "ui/WindowServices.h"
#include "win/Shell.h"

namespace symbology {

CEditorPageHost::CEditorPageHost() : site_(NewSymbolEditorPageSite()) {}

CEditorPageHost::~CEditorPageHost() {
  // The hook refers to this object and must be gone before it is.
  if (window_) ui::DetachMessage(*this, window_, win::WM_NCPAINT);
  for (int32_t i = 0; i < pages_.Count(); ++i) pages_[i]->Release();
  // A page may still hold the site, so the sink is cleared to keep late reports from reaching it.
  site_->SetSink(nullptr);
}

void CEditorPageHost::Attach(win::HWND window) {
  if (window_) ui::DetachMessage(*this, window_, win::WM_NCPAINT);
  window_ = window;
  ui::AttachMessage(*this, window_, win::WM_NCPAINT);
}

void CEditorPageHost::SetSink(IPropertyPageSite* sink) {
  site_->SetSink(sink);
}

void CEditorPageHost::ReleasePages() {
  for (int32_t i = 0; i < pages_.Count(); ++i) {
    PageBinding(pages_[i]).Deactivate();
    pages_[i]->Release();
  }
  pages_.Clear();
}

void CEditorPageHost::SetPages(const HeapArray<IUnknown*>& pages) {
  ReleasePages();
  const win::HWND parent = ui::GetParent(window_);
  const win::RECT screen = ui::GetWindowRect(window_);
  // The pages are placed in the parent's client coordinates, so both corners are converted: with
  // the parent's client origin at (100, 50) on screen, (110, 80) becomes (10, 30).
  win::POINT topLeft{screen.left, screen.top};
  win::POINT bottomRight{screen.right, screen.bottom};
  ui::ScreenToClient(parent, &topLeft);
  ui::ScreenToClient(parent, &bottomRight);
  const win::RECT area{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  for (int32_t i = 0; i < pages.Count(); ++i) {
    PageBinding binding(pages[i]);
    binding.SetPageSite(site_.Get());
    binding.Activate(parent, area);
    // A page activated is not shown: only the selected one is, through ShowPage.
    if (pages[i] != current_.Get()) binding.Hide();
    // The array holds raw pointers, so this reference is taken by hand and matched by the Release
    // in ReleasePages or the destructor.
    pages[i]->AddRef();
    pages_.InsertAt(pages[i]);
  }
}

void CEditorPageHost::ShowPage(IUnknown* page) {
  if (current_) PageBinding(current_.Get()).Hide();
  current_ = page;
  if (current_) PageBinding(current_.Get()).Show();
}

void CEditorPageHost::OnContextMenu(win::POINT point) {
  if (!current_) return;
  // The sibling at the bottom of the z-order is taken for the page's window.
  const win::HWND page = ui::GetWindow(window_, win::GW_HWNDLAST);
  if (!page) return;
  ui::ScreenToClient(page, &point);
  const win::HWND control = ui::ChildWindowFromPoint(page, point);
  // A click on the page's bare surface finds the page itself and brings up no help.
  if (!control || control == page) return;
  std::string helpFile;
  LONG contextId = 0;
  PageBinding(current_.Get()).GetHelp(ui::GetDlgCtrlID(control), &helpFile, &contextId);
  const auto controlId = static_cast<win::DWORD>(ui::GetDlgCtrlID(control));
  win::WinHelp(helpFile, win::HELP_CONTEXTMENU, static_cast<uint64_t>(contextId),
               {controlId, static_cast<win::DWORD>(contextId), 0, 0});
}

void CEditorPageHost::OnHelpInfo(const win::HELPINFO& info) {
  if (!current_) return;
  std::string helpFile;
  LONG contextId = 0;
  PageBinding(current_.Get()).GetHelp(info.iCtrlId, &helpFile, &contextId);
  win::WinHelp(helpFile, win::HELP_CONTEXTPOPUP, static_cast<uint64_t>(contextId));
}

void CEditorPageHost::OnNcPaint() {
  if (!tavik::IsAppThemed()) return;
  const win::HWND parent = ui::GetParent(window_);
  const win::RECT screen = ui::GetWindowRect(window_);
  win::POINT corner{screen.left, screen.top};
  ui::ScreenToClient(parent, &corner);
  // The texture goes to whichever child of the parent lies under the area's top left corner, not
  // to window_ by name.
  if (const win::HWND under = ui::ChildWindowFromPoint(parent, corner))
    tavik::EnableThemeDialogTexture(under, tavik::ETDT_ENABLETAB);
}

win::LRESULT CEditorPageHost::WindowProc(win::HWND, win::UINT message, win::WPARAM, win::LPARAM) {
  if (message == win::WM_NCPAINT) OnNcPaint();
  return 0;
}

}  // namespace symbology
