// PageBinding: one page as an editor talks to it. A page is driven through IPropertyPage when it
// offers it, else through HostedPage; the binding takes the interfaces from the page's IUnknown
// when made and lets them go with itself.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "ui/PageInterfaces.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace symbology {

class SymbolEditorPageSite;

class PageBinding {
 public:
  explicit PageBinding(IUnknown* page);

  void SetPageSite(SymbolEditorPageSite* site);
  // Makes the page's window a child of `parent` on `rect` (the parent's client pixels).
  void Activate(win::HWND parent, const win::RECT& rect);
  // The help file and context of a control of the page; false when the page names no file.
  bool GetHelp(LONG controlId, std::string* helpFile, LONG* contextId);
  // Empty when the title cannot be read.
  std::string Title();
  // The objects of `objects`, in order.
  void SetObjects(ISet* objects);
  void Show();
  void Hide();
  void Deactivate();
  // A hosted page whose dirty state cannot be read counts as clean.
  bool IsDirty();
  void Apply();

 private:
  com::ComPtr<ComponentPage> component_;
  com::ComPtr<IPropertyPage> propertyPage_;
  com::ComPtr<HostedPage> hostedPage_;
  com::ComPtr<PageExtension> extension_;
};

}  // namespace symbology
