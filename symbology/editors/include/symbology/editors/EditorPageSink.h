// EditorPageSink: the IPropertyPageSite an editor dialog gives its page host, named after the
// dialog. A page's change (flags 1) redraws what the dialog shows; other notices do nothing.
#pragma once

#include <functional>
#include <string>

#include "com/ComPtr.h"
#include "symbology/framework/ObjectRoot.h"
#include "ui/PageInterfaces.h"

namespace symbology {

class EditorPageSink : public ObjectRoot<IPropertyPageSite> {
 public:
  EditorPageSink(const char* className, std::function<void()> pageChanged)
      : className_(className), pageChanged_(std::move(pageChanged)) {}

  const char* GetClassName() const override { return className_; }

  HRESULT OnStatusChange(DWORD flags) override;
  HRESULT GetLocaleID(LCID* locale) override;
  HRESULT GetPageContainer(IUnknown** container) override;
  HRESULT TranslateAccelerator(win::MSG* message) override;

 private:
  const char* className_;
  std::function<void()> pageChanged_;
};

com::ComPtr<EditorPageSink> NewEditorPageSink(const char* className,
                                              std::function<void()> pageChanged);

}  // namespace symbology
