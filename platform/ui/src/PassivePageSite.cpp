/*
 * Supplies a property page site that takes no part in what its page does: it accepts status
 * changes without acting on them and offers no container.
 */
#include "ui/PassivePageSite.h"

#include "com/ComError.h"
#include "com/Object.h"
#include "com/OutParam.h"

namespace ui {
namespace {

class PassivePageSite : public com::ComObject<IPropertyPageSite> {
 public:
  HRESULT OnStatusChange(DWORD) override { return S_OK; }
  HRESULT GetLocaleID(LCID* locale) override { return com::Out(locale, LCID{0}); }
  HRESULT GetPageContainer(IUnknown** container) override {
    if (HRESULT hr = com::CheckOut(container); FAILED(hr)) return hr;
    return E_NOTIMPL;
  }
  // S_FALSE tells the page that the site did not handle the key.
  HRESULT TranslateAccelerator(win::MSG*) override { return S_FALSE; }
};

}  // namespace

com::ComPtr<IPropertyPageSite> MakePassivePageSite() {
  com::ComPtr<PassivePageSite> site;
  com::ThrowIfFailed(com::MakeObject(&site));
  return com::ComPtr<IPropertyPageSite>(site.Get());
}

}  // namespace ui
