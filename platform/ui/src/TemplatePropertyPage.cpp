/*
 * Implements the COM property page calls over a page object that exists only between Activate and
 * Deactivate. The site and the objects are kept here, so they can be set before the page is made,
 * and later object lists are passed on to the live page. Changes of the page's modified state go
 * to the site as dirty or clean. Without a live page, IsPageDirty and Apply behave as for an
 * unmodified one.
 */
#include "ui/TemplatePropertyPage.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "win/Resources.h"
#include "win/ScreenFonts.h"

namespace ui {

PropertyPageCore::PropertyPageCore(PageDescription description)
    : description_(std::move(description)) {}

PropertyPageCore::~PropertyPageCore() {
  // Covers a host that lets go of the page without calling Deactivate.
  if (page_) page_->Destroy();
}

HRESULT PropertyPageCore::SetPageSite(IPropertyPageSite* site) {
  site_ = site;
  return S_OK;
}

HRESULT PropertyPageCore::Activate(win::HWND parent, const win::RECT* rect, BOOL) {
  return com::ComCall([&] {
    if (!rect) throw com::ComError(E_POINTER, "No rectangle for the page.", "PropertyPage");
    if (page_) throw com::ComError(E_UNEXPECTED, "The page is active already.", "PropertyPage");
    page_ = description_.makePage();
    // The objects and the callback are set before the window is created, so both are in place
    // during CreateChild.
    page_->SetObjects(objects_);
    page_->OnModifiedChanged = [this](bool modified) {
      // The site is tested at each change, since SetPageSite may replace or clear it while the
      // page lives.
      if (site_) site_->OnStatusChange(modified ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
    };
    page_->CreateChild(parent, *rect);
    page_->SetActive();
  });
}

HRESULT PropertyPageCore::Deactivate() {
  if (!page_) return E_UNEXPECTED;
  page_->Destroy();
  page_.reset();
  return S_OK;
}

HRESULT PropertyPageCore::GetPageInfo(PROPPAGEINFO* info) {
  if (HRESULT hr = com::CheckOut(info); FAILED(hr)) return hr;
  const win::DialogTemplate* dialog = win::FindDialog(description_.module, description_.templateId);
  if (!dialog) return E_UNEXPECTED;
  // The template gives its size in dialog units, which are mapped to pixels here. As the size
  // comes from the resource, no active page is needed.
  const win::RECT size = win::MapDialogRect(*dialog, 0, 0, dialog->cx, dialog->cy);
  info->cb = sizeof(PROPPAGEINFO);
  info->pszTitle = com::Bstr(win::LoadString(description_.module, description_.titleId));
  info->size = {size.right, size.bottom};
  info->pszDocString = com::Bstr(win::LoadString(description_.module, description_.docStringId));
  info->pszHelpFile = com::Bstr(win::LoadString(description_.module, description_.helpFileId));
  info->dwHelpContext = 0;
  return S_OK;
}

HRESULT PropertyPageCore::SetObjects(ULONG count, IUnknown** objects) {
  // A null array is accepted only with a count of 0, which empties the list.
  if (count > 0 && !objects) return E_POINTER;
  objects_.clear();
  for (ULONG i = 0; i < count; ++i) objects_.emplace_back(objects[i]);
  if (page_) page_->SetObjects(objects_);
  return S_OK;
}

HRESULT PropertyPageCore::Show(UINT command) {
  if (!page_) return E_UNEXPECTED;
  // SW_HIDE is 0, so a command with a bit set in its low four, such as SW_SHOW (5), shows the
  // page.
  page_->SetVisible((command & 0xF) != 0);
  return S_OK;
}

HRESULT PropertyPageCore::Move(const win::RECT* rect) {
  if (!rect) return E_POINTER;
  if (!page_) return E_UNEXPECTED;
  page_->PlaceAt(*rect);
  return S_OK;
}

HRESULT PropertyPageCore::IsPageDirty() {
  return page_ && page_->IsModified() ? S_OK : S_FALSE;
}

HRESULT PropertyPageCore::Apply() {
  if (!page_ || !page_->IsModified()) return S_OK;
  // On failure the page stays modified, so a later Apply tries again.
  if (!page_->OnApply()) return E_FAIL;
  page_->SetModified(false);
  return S_OK;
}

HRESULT PropertyPageCore::Help(const char*) {
  return E_NOTIMPL;
}

HRESULT PropertyPageCore::TranslateAccelerator(win::MSG*) {
  // S_FALSE reports the key as not handled here.
  return S_FALSE;
}

}  // namespace ui
