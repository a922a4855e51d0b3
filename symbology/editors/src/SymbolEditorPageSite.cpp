/*
 * Serves as the site of a property page and passes its calls on to sink_, answering S_OK whatever
 * the sink returns and also when there is none.
 */
#include "symbology/editors/SymbolEditorPageSite.h"

#include "com/ComError.h"
#include "com/OutParam.h"

namespace symbology {

HRESULT SymbolEditorPageSite::OnStatusChange(DWORD flags) {
  if (sink_) sink_->OnStatusChange(flags);
  return S_OK;
}

HRESULT SymbolEditorPageSite::GetLocaleID(LCID* locale) {
  if (HRESULT hr = com::CheckOut(locale); FAILED(hr)) return hr;
  *locale = 0;
  if (sink_) sink_->GetLocaleID(locale);
  return S_OK;
}

HRESULT SymbolEditorPageSite::GetPageContainer(IUnknown** container) {
  if (HRESULT hr = com::CheckOut(container); FAILED(hr)) return hr;
  if (sink_) sink_->GetPageContainer(container);
  return S_OK;
}

HRESULT SymbolEditorPageSite::TranslateAccelerator(win::MSG* message) {
  if (sink_) sink_->TranslateAccelerator(message);
  return S_OK;
}

// Takes the same path as a status change the page reports itself.
HRESULT SymbolEditorPageSite::PageChanged() {
  return OnStatusChange(PROPPAGESTATUS_DIRTY);
}

com::ComPtr<SymbolEditorPageSite> NewSymbolEditorPageSite() {
  com::ComPtr<detail::FinalObject<SymbolEditorPageSite>> site;
  com::ThrowIfFailed(com::MakeObject(&site));
  return com::ComPtr<SymbolEditorPageSite>(site.Get());
}

}  // namespace symbology
