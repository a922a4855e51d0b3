// RecordingPageSite: a property page site that keeps every status change its page reports.
#pragma once

#include <vector>

#include "com/Object.h"
#include "ui/PageInterfaces.h"

namespace ui::testing {

class RecordingPageSite : public com::ComObject<IPropertyPageSite> {
 public:
  HRESULT OnStatusChange(DWORD flags) override {
    changes.push_back(flags);
    return S_OK;
  }
  HRESULT GetLocaleID(LCID* locale) override {
    *locale = 0;
    return S_OK;
  }
  HRESULT GetPageContainer(IUnknown** container) override {
    *container = nullptr;
    return E_NOTIMPL;
  }
  HRESULT TranslateAccelerator(win::MSG*) override { return S_FALSE; }
  std::vector<DWORD> changes;
};

}  // namespace ui::testing
