/*
 * Puts two kinds of property page behind one set of calls. The constructor queries the page for
 * its interfaces, and each call then goes to propertyPage_ or hostedPage_, whichever was found.
 * With neither, the actions do nothing and the queries answer false or an empty text.
 */
#include "symbology/editors/PageBinding.h"

#include <vector>

#include "morrow/Theme.h"
#include "symbology/editors/SymbolEditorPageSite.h"
#include "tavik/Theming.h"
#include "ui/WindowServices.h"

namespace symbology {

PageBinding::PageBinding(IUnknown* page) {
  if (!page) return;
  com::QueryTo(page, &component_);
  com::QueryTo(page, &propertyPage_);
  // The hosted interface is queried only when the other is absent, so at most one of the two is
  // set. SetObjects relies on this when it tests hostedPage_ first.
  if (!propertyPage_) com::QueryTo(page, &hostedPage_);
  com::QueryTo(page, &extension_);
}

void PageBinding::SetPageSite(SymbolEditorPageSite* site) {
  if (propertyPage_)
    propertyPage_->SetPageSite(site);
  else if (hostedPage_)
    hostedPage_->putref_PageSite(site);
}

void PageBinding::Activate(win::HWND parent, const win::RECT& rect) {
  // A property page takes the parent and the rectangle itself, whereas a hosted page only returns
  // a window that has to be fitted in below.
  if (propertyPage_) {
    propertyPage_->Activate(parent, &rect, 1);
    return;
  }
  OLE_HANDLE handle = 0;
  if (!hostedPage_ || FAILED(hostedPage_->Activate(&handle)) || !handle) return;
  // A hosted page makes a top-level dialog of its own: it becomes a control of the tab area.
  const auto window = static_cast<win::HWND>(handle);
  const win::LONG style = ui::GetWindowLong(window, win::GWL_STYLE);
  // SetParent does not change window styles, so the caption and system menu are removed and the
  // child style is set by hand before it is called.
  ui::SetWindowLong(window, win::GWL_STYLE,
                    (style & ~static_cast<win::LONG>(win::WS_CAPTION | win::WS_SYSMENU)) |
                        static_cast<win::LONG>(win::WS_CHILD | win::DS_CONTROL));
  const win::LONG extended = ui::GetWindowLong(window, win::GWL_EXSTYLE);
  ui::SetWindowLong(
      window, win::GWL_EXSTYLE,
      (extended & ~static_cast<win::LONG>(win::WS_EX_WINDOWEDGE | win::WS_EX_DLGMODALFRAME)) |
          static_cast<win::LONG>(win::WS_EX_CONTROLPARENT));
  morrow::QwEnableThemeDialogTexture(window, tavik::ETDT_ENABLETAB);
  // Tabbing must reach the controls of the page's own groups.
  ui::EnumChildWindows(window, [](win::HWND child) {
    // A window with a child of its own counts as a group. EnumChildWindows also visits nested
    // windows, so groups inside groups are reached.
    if (ui::GetWindow(child, win::GW_CHILD))
      ui::SetWindowLong(child, win::GWL_EXSTYLE,
                        ui::GetWindowLong(child, win::GWL_EXSTYLE) |
                            static_cast<win::LONG>(win::WS_EX_CONTROLPARENT));
    return true;
  });
  ui::EnableWindow(window, true);
  ui::SetParent(window, parent);
  // The position is relative to the new parent, so this has to follow SetParent. A rect from left
  // 10 to right 310 gives the width 300. SWP_NOZORDER makes Windows ignore the second argument.
  ui::SetWindowPos(window, 0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   win::SWP_SHOWWINDOW | win::SWP_NOZORDER);
}

// The context id is set to 0 at once and stays 0 if none is supplied, which does not count as a
// failure. The help file is written only when the answer is true.
bool PageBinding::GetHelp(LONG controlId, std::string* helpFile, LONG* contextId) {
  com::Bstr file;
  *contextId = 0;
  if (propertyPage_) {
    if (!component_ || FAILED(component_->GetHelpFile(controlId, &file))) return false;
    component_->GetHelpId(controlId, contextId);
  } else {
    if (!hostedPage_ || FAILED(hostedPage_->get_HelpFile(&file))) return false;
    hostedPage_->get_HelpContextID(controlId, contextId);
  }
  *helpFile = file.str();
  return true;
}

std::string PageBinding::Title() {
  if (propertyPage_) {
    PROPPAGEINFO info;
    return SUCCEEDED(propertyPage_->GetPageInfo(&info)) ? info.pszTitle.str() : std::string();
  }
  com::Bstr title;
  if (!hostedPage_ || FAILED(hostedPage_->get_Title(&title))) return {};
  return title.str();
}

void PageBinding::SetObjects(ISet* objects) {
  if (hostedPage_) {
    hostedPage_->SetObjects(objects);
    return;
  }
  if (!propertyPage_) return;
  // The property page takes an array of bare pointers. This vector holds the references that keep
  // the objects alive until SetObjects has returned.
  std::vector<com::ComPtr<IUnknown>> members;
  // Enumeration continues from where it last stopped, so without the reset an already read set
  // could come out short.
  objects->Reset();
  com::ComPtr<IUnknown> member;
  while (objects->Next(member.ReleaseAndGetAddressOf()) == S_OK) members.push_back(member);
  std::vector<IUnknown*> array;
  for (const auto& each : members) array.push_back(each.Get());
  propertyPage_->SetObjects(static_cast<ULONG>(array.size()), array.data());
}

void PageBinding::Show() {
  if (propertyPage_)
    propertyPage_->Show(win::SW_SHOW);
  else if (hostedPage_)
    hostedPage_->Show();
}

void PageBinding::Hide() {
  if (propertyPage_)
    propertyPage_->Show(win::SW_HIDE);
  else if (hostedPage_)
    hostedPage_->Hide();
}

void PageBinding::Deactivate() {
  if (propertyPage_)
    propertyPage_->Deactivate();
  else if (hostedPage_)
    hostedPage_->Deactivate();
}

bool PageBinding::IsDirty() {
  // A clean page answers S_FALSE, which SUCCEEDED would also accept, hence the comparison with
  // S_OK.
  if (propertyPage_) return propertyPage_->IsPageDirty() == S_OK;
  VARIANT_BOOL dirty = VARIANT_FALSE;
  return hostedPage_ && hostedPage_->get_IsPageDirty(&dirty) == S_OK && dirty;
}

void PageBinding::Apply() {
  if (propertyPage_)
    propertyPage_->Apply();
  else if (hostedPage_)
    hostedPage_->Apply();
}

}  // namespace symbology
