// SymbolEditorPageSite: the site of every page an editor hosts. The pages' change notices go on
// to the editor dialog (the sink); a page that speaks IComPropertyPageSite reports a change as
// a page of IPropertyPageSite does with OnStatusChange(1).
#pragma once

#include "com/ComPtr.h"
#include "symbology/framework/ObjectRoot.h"
#include "ui/PageInterfaces.h"

namespace symbology {

class SymbolEditorPageSite : public ObjectRoot<IPropertyPageSite, IComPropertyPageSite> {
 public:
  const char* GetClassName() const override { return "SymbolEditorPageSite"; }

  // The dialog that hears the pages (held with a reference; null: nobody).
  void SetSink(IPropertyPageSite* sink) { sink_ = sink; }

  HRESULT OnStatusChange(DWORD flags) override;
  HRESULT GetLocaleID(LCID* locale) override;
  HRESULT GetPageContainer(IUnknown** container) override;
  HRESULT TranslateAccelerator(win::MSG* message) override;
  HRESULT PageChanged() override;

 private:
  com::ComPtr<IPropertyPageSite> sink_;
};

// A new site, counted as every framework object is.
com::ComPtr<SymbolEditorPageSite> NewSymbolEditorPageSite();

}  // namespace symbology
