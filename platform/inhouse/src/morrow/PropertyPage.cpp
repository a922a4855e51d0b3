/*
 * Wraps a dialog page as a COM property page and serves two styles of host, one handing over
 * arrays and a rectangle, the other an ISet and a window handle. The page object is made on first
 * need by EnsurePage and outlives its window, which Activate creates and Deactivate destroys.
 * SetObjects keeps the host's objects in objects_ and loads the page from working copies; Apply
 * later writes the page's values into the host's objects. Changes travel the other way, from the
 * page through ReportModified to whichever sites are set.
 */
#include "morrow/PropertyPage.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "geometry/GeometryInterfaces.h"
#include "win/Resources.h"
#include "win/ScreenFonts.h"

namespace morrow {
namespace {

// The page's working copy of an object the host set: a clone, so that the page's edits reach
// the host's object only on Apply. An object that cannot be cloned (a context object the page
// only reads) is handed on as it is.
com::ComPtr<IUnknown> WorkingCopyOf(IUnknown* object) {
  com::ComPtr<IClone> original;
  com::ComPtr<IClone> copy;
  if (SUCCEEDED(com::QueryTo(object, &original)) && original &&
      SUCCEEDED(original->Clone(copy.ReleaseAndGetAddressOf())) && copy)
    return copy.As<IUnknown>();
  return com::ComPtr<IUnknown>(object);
}

}  // namespace

PropertyPage::PropertyPage(win::HMODULE resources, win::UINT dialogId, std::string helpFile)
    : resources_(resources), dialogId_(dialogId), helpFile_(std::move(helpFile)) {
  // A bare name such as "tools" becomes "tools.hlp"; a name with a point in it is kept as given.
  if (!helpFile_.empty() && helpFile_.find('.') == std::string::npos) helpFile_ += ".hlp";
}

PropertyPage::~PropertyPage() {
  if (page_) page_->Destroy();
}

CComPropertyPage* PropertyPage::EnsurePage() {
  if (!page_) {
    // CreatePage may yield null; page_ then stays empty, the next call tries again, and callers
    // must test the result.
    page_.reset(CreatePage());
    // The callback captures this, which holds because page_ belongs to this object.
    if (page_) page_->OnModifiedReported = [this](bool modified) { ReportModified(modified); };
  }
  return page_.get();
}

void PropertyPage::ReportModified(bool modified) {
  // The IPropertyPageSite hears of both states, the IComPropertyPageSite only of a change to
  // modified.
  if (site_) site_->OnStatusChange(modified ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
  if (modified && comSite_) comSite_->PageChanged();
}

win::SIZE PropertyPage::TemplateSize() const {
  const win::DialogTemplate* dialog = win::FindDialog(resources_, dialogId_);
  if (!dialog) return {0, 0};
  // The template is measured in dialog units, which depend on its font. Mapping from the origin
  // makes right and bottom the width and height in pixels.
  const win::RECT size = win::MapDialogRect(*dialog, 0, 0, dialog->cx, dialog->cy);
  return {size.right, size.bottom};
}

HRESULT PropertyPage::TakeObjects(std::vector<com::ComPtr<IUnknown>> objects) {
  objects_ = std::move(objects);
  CComPropertyPage* page = EnsurePage();
  if (!page) return E_FAIL;
  copies_.clear();
  for (const auto& object : objects_) {
    // Copy i belongs to object i. The copies are kept in copies_ so that what the page was loaded
    // from stays referenced while the page works on it.
    copies_.push_back(WorkingCopyOf(object.Get()));
    page->InitFromObject(copies_.back().Get());
  }
  return S_OK;
}

HRESULT PropertyPage::ActivateAt(win::HWND parent, const win::RECT& rect) {
  return com::ComCall([&] {
    CComPropertyPage* page = EnsurePage();
    // Thrown rather than returned, since the lambda has no result; ComCall supplies the HRESULT.
    if (!page) throw com::ComError(E_FAIL, "The page cannot be made.", "PropertyPage");
    // Activating a page that already has a window replaces that window, so there is one at a time
    // and it gets the new parent.
    if (page->IsLoaded()) page->Destroy();
    page->CreateChild(parent, rect);
    page->SetActive();
  });
}

HRESULT PropertyPage::SetPageSite(IPropertyPageSite* site) {
  site_ = site;
  return S_OK;
}

HRESULT PropertyPage::Activate(win::HWND parent, const win::RECT* rect, BOOL) {
  if (!rect) return E_POINTER;
  return ActivateAt(parent, *rect);
}

HRESULT PropertyPage::Activate(OLE_HANDLE* window) {
  // Tested before anything is created, so a refused out pointer leaves no window behind.
  if (HRESULT hr = com::CheckOut(window); FAILED(hr)) return hr;
  const win::SIZE size = TemplateSize();
  // This form names no parent, so the page starts at the origin in its template size. Success also
  // means that page_ is set, which the next line relies on.
  if (HRESULT hr = ActivateAt(0, {0, 0, size.cx, size.cy}); FAILED(hr)) return hr;
  return com::Out(window, static_cast<OLE_HANDLE>(page_->hWnd()));
}

HRESULT PropertyPage::Deactivate() {
  // Only the window goes; page_ remains, so Apply and IsPageDirty still reach the page afterwards.
  if (page_ && page_->IsLoaded()) page_->Destroy();
  return S_OK;
}

HRESULT PropertyPage::GetPageInfo(PROPPAGEINFO* info) {
  if (HRESULT hr = com::CheckOut(info); FAILED(hr)) return hr;
  com::Bstr title;
  // Goes through get_Title so that a title set by the host wins over the template's caption here
  // too.
  get_Title(&title);
  info->cb = sizeof(PROPPAGEINFO);
  info->pszTitle = title;
  info->size = TemplateSize();
  info->pszDocString = com::Bstr();
  info->pszHelpFile = com::Bstr(helpFile_);
  info->dwHelpContext = 0;
  return S_OK;
}

HRESULT PropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count > 0 && !objects) return E_POINTER;
  std::vector<com::ComPtr<IUnknown>> taken;
  for (ULONG i = 0; i < count; ++i) taken.emplace_back(objects[i]);
  return TakeObjects(std::move(taken));
}

HRESULT PropertyPage::SetObjects(ISet* objects) {
  if (!objects) return E_POINTER;
  std::vector<com::ComPtr<IUnknown>> taken;
  // The set keeps a read position, so it is rewound to take in every object from the first;
  // reading ends at the first result that is not S_OK or is null.
  objects->Reset();
  com::ComPtr<IUnknown> object;
  while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK && object) taken.push_back(object);
  return TakeObjects(std::move(taken));
}

HRESULT PropertyPage::Show(UINT command) {
  if (!page_ || !page_->IsLoaded()) return E_UNEXPECTED;
  // The low four bits hold the show command: SW_HIDE is 0 and hides, while SW_SHOW is 5 and shows,
  // as does any other nonzero value there.
  page_->SetVisible((command & 0xF) != 0);
  return S_OK;
}

HRESULT PropertyPage::Show() {
  return Show(win::SW_SHOW);
}

HRESULT PropertyPage::Hide() {
  return Show(win::SW_HIDE);
}

HRESULT PropertyPage::Move(const win::RECT* rect) {
  if (!rect) return E_POINTER;
  if (!page_ || !page_->IsLoaded()) return E_UNEXPECTED;
  page_->PlaceAt(*rect);
  return S_OK;
}

HRESULT PropertyPage::IsPageDirty() {
  // A page not made yet counts as unmodified.
  return page_ && page_->IsModified() ? S_OK : S_FALSE;
}

HRESULT PropertyPage::get_IsPageDirty(VARIANT_BOOL* dirty) {
  return com::Out(dirty, IsPageDirty() == S_OK ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT PropertyPage::Apply() {
  if (!page_) return S_OK;
  // OnApply can refuse, and it is asked before any object is touched. The modified mark is cleared
  // last, once the values have been handed to the objects.
  if (!page_->OnApply()) return E_FAIL;
  // The targets are the host's own objects, not the copies the page was loaded from.
  for (const auto& object : objects_) page_->ApplyToObject(object.Get());
  page_->SetModified(false);
  return S_OK;
}

HRESULT PropertyPage::Help(const char*) {
  return E_NOTIMPL;
}

HRESULT PropertyPage::TranslateAccelerator(win::MSG*) {
  return S_FALSE;
}

// Writes the page's present values into the one object passed in, without touching objects_ or the
// modified mark. S_FALSE tells that the page did not apply itself to that object.
HRESULT PropertyPage::QueryObject(const com::Variant& object) {
  if ((object.vt != VT_UNKNOWN && object.vt != VT_DISPATCH) || !object.punkVal) return E_INVALIDARG;
  CComPropertyPage* page = EnsurePage();
  if (!page) return E_FAIL;
  return page->ApplyToObject(object.punkVal.Get()) ? S_OK : S_FALSE;
}

HRESULT PropertyPage::GetHelpFile(LONG, com::Bstr* helpFile) {
  return com::Out(helpFile, com::Bstr(helpFile_));
}

HRESULT PropertyPage::get_HelpFile(com::Bstr* helpFile) {
  return GetHelpFile(0, helpFile);
}

HRESULT PropertyPage::GetHelpId(LONG controlId, LONG* helpId) {
  // A control's id serves as its help id, and the call does not check that such a control exists.
  return com::Out(helpId, controlId);
}

HRESULT PropertyPage::get_HelpContextID(LONG controlId, LONG* helpId) {
  return GetHelpId(controlId, helpId);
}

HRESULT PropertyPage::Cancel() {
  if (page_) page_->OnCancel();
  return S_OK;
}

HRESULT PropertyPage::QueryCancel(VARIANT_BOOL* cancel) {
  // The out value tells whether cancelling may go ahead: VARIANT_TRUE permits it, also when there
  // is no page to ask.
  const bool allowed = !page_ || page_->OnQueryCancel();
  return com::Out(cancel, allowed ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT PropertyPage::put_Title(const com::Bstr& title) {
  title_ = title.str();
  return S_OK;
}

HRESULT PropertyPage::get_Title(com::Bstr* title) {
  // A title that was put wins even if it is empty; otherwise the template's caption is used, or an
  // empty string when there is no template.
  if (title_) return com::Out(title, com::Bstr(*title_));
  const win::DialogTemplate* dialog = win::FindDialog(resources_, dialogId_);
  return com::Out(title, com::Bstr(dialog ? dialog->caption : std::string()));
}

HRESULT PropertyPage::put_Priority(LONG priority) {
  priority_ = priority;
  return S_OK;
}

HRESULT PropertyPage::get_Width(LONG* width) {
  return com::Out(width, static_cast<LONG>(TemplateSize().cx));
}

HRESULT PropertyPage::get_Height(LONG* height) {
  return com::Out(height, static_cast<LONG>(TemplateSize().cy));
}

HRESULT PropertyPage::putref_PageSite(IComPropertyPageSite* site) {
  comSite_ = site;
  return S_OK;
}

HRESULT PropertyPage::Applies(ISet* objects, VARIANT_BOOL* applies) {
  if (HRESULT hr = com::CheckOut(applies); FAILED(hr)) return hr;
  // A null set leaves the count at 0 and so does not apply. The kind of the objects is not looked
  // at, only that there are some.
  LONG count = 0;
  if (objects) objects->get_Count(&count);
  return com::Out(applies, count > 0 ? VARIANT_TRUE : VARIANT_FALSE);
}

}  // namespace morrow
