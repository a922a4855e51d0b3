// PropertyPage: the COM page base of the symbol page classes. It answers the page protocols
// the hosts speak (IPropertyPage; ComponentPage's QueryObject, GetHelpFile, GetHelpId and
// Cancel; HostedPage and HostedPage2) over the class's dialog page, which it asks of the class
// (CreatePage) when it first needs it and owns from then on.
//
// The objects a host sets reach the dialog page's InitFromObject one by one, in the set's
// order, each as a working copy of its own (a clone; an object without one as given), so that
// the host's objects change only when the page is applied. Apply runs the page's OnApply, then
// its ApplyToObject for each of the host's objects; Cancel, or no Apply, leaves them as they were.
// Every SetModified of the page reaches the sites: an IPropertyPageSite hears OnStatusChange(1)
// (clean: 4), an IComPropertyPageSite PageChanged.
//
// PropertyPageForwarding<ComBase> is a COM class over the base: it forwards every member the
// page class does not answer itself, which are the priority, ComponentPage's Applies and
// CreateDefaultObject, and CreatePage. ComBase is the class's COM object base, listing
// IPropertyPage, ComponentPage and HostedPage2 among its interfaces (a module's own framework
// root, say); PropertyPageObject<Extra...> takes platform/com's ComObject.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/Object.h"
#include "morrow/ComPropertyPage.h"
#include "ui/PageInterfaces.h"

namespace morrow {

class PropertyPage {
 public:
  // `helpFile` is the help file's name, with or without its ".hlp".
  PropertyPage(win::HMODULE resources, win::UINT dialogId, std::string helpFile);
  virtual ~PropertyPage();
  PropertyPage(const PropertyPage&) = delete;
  PropertyPage& operator=(const PropertyPage&) = delete;

  // IPropertyPage.
  HRESULT SetPageSite(IPropertyPageSite* site);
  HRESULT Activate(win::HWND parent, const win::RECT* rect, BOOL modal);
  HRESULT Deactivate();
  HRESULT GetPageInfo(PROPPAGEINFO* info);
  HRESULT SetObjects(ULONG count, IUnknown** objects);
  HRESULT Show(UINT command);
  HRESULT Move(const win::RECT* rect);
  HRESULT IsPageDirty();
  HRESULT Apply();
  // The hosts show help themselves (GetHelpFile, GetHelpId): E_NOTIMPL.
  HRESULT Help(const char* helpDirectory);
  HRESULT TranslateAccelerator(win::MSG* message);

  // ComponentPage, methods 6 to 9. QueryObject copies the page's edits onto the object.
  HRESULT QueryObject(const com::Variant& object);
  HRESULT GetHelpFile(LONG controlId, com::Bstr* helpFile);
  // The help context of a control is its id.
  HRESULT GetHelpId(LONG controlId, LONG* helpId);
  HRESULT Cancel();

  // HostedPage and HostedPage2. The title is the dialog's caption until one is put; a put
  // priority is kept for BasePriority.
  HRESULT put_Title(const com::Bstr& title);
  HRESULT get_Title(com::Bstr* title);
  HRESULT put_Priority(LONG priority);
  HRESULT get_Width(LONG* width);
  HRESULT get_Height(LONG* height);
  HRESULT putref_PageSite(IComPropertyPageSite* site);
  HRESULT get_IsPageDirty(VARIANT_BOOL* dirty);
  HRESULT get_HelpFile(com::Bstr* helpFile);
  HRESULT get_HelpContextID(LONG controlId, LONG* helpId);
  // Makes the page's window (a child of no window yet, at the dialog's size) for the host to
  // re-parent, and activates it.
  HRESULT Activate(OLE_HANDLE* window);
  // The base's own test: any set holding an object.
  HRESULT Applies(ISet* objects, VARIANT_BOOL* applies);
  HRESULT SetObjects(ISet* objects);
  HRESULT Show();
  HRESULT Hide();
  HRESULT QueryCancel(VARIANT_BOOL* cancel);

  // The dialog page once made, else null.
  CComPropertyPage* Page() const { return page_.get(); }
  std::optional<LONG> BasePriority() const { return priority_; }
  // The working copies the page was handed, in the set's order.
  const std::vector<com::ComPtr<IUnknown>>& WorkingCopies() const { return copies_; }

 protected:
  // Makes the class's dialog page; null when it cannot.
  virtual CComPropertyPage* CreatePage() = 0;

 private:
  // The dialog page, made on first need; null when the class cannot make it.
  CComPropertyPage* EnsurePage();
  HRESULT TakeObjects(std::vector<com::ComPtr<IUnknown>> objects);
  void ReportModified(bool modified);
  win::SIZE TemplateSize() const;
  HRESULT ActivateAt(win::HWND parent, const win::RECT& rect);

  win::HMODULE resources_;
  win::UINT dialogId_;
  std::string helpFile_;
  std::unique_ptr<CComPropertyPage> page_;
  com::ComPtr<IPropertyPageSite> site_;
  com::ComPtr<IComPropertyPageSite> comSite_;
  std::vector<com::ComPtr<IUnknown>> objects_;
  std::vector<com::ComPtr<IUnknown>> copies_;
  std::optional<std::string> title_;
  std::optional<LONG> priority_;
};

template <class ComBase>
class PropertyPageForwarding : public ComBase, public PropertyPage {
 public:
  PropertyPageForwarding(win::HMODULE resources, win::UINT dialogId, std::string helpFile)
      : PropertyPage(resources, dialogId, std::move(helpFile)) {}

  HRESULT SetPageSite(IPropertyPageSite* site) override { return PropertyPage::SetPageSite(site); }
  HRESULT Activate(win::HWND parent, const win::RECT* rect, BOOL modal) override {
    return PropertyPage::Activate(parent, rect, modal);
  }
  HRESULT Deactivate() override { return PropertyPage::Deactivate(); }
  HRESULT GetPageInfo(PROPPAGEINFO* info) override { return PropertyPage::GetPageInfo(info); }
  HRESULT SetObjects(ULONG count, IUnknown** objects) override {
    return PropertyPage::SetObjects(count, objects);
  }
  HRESULT Show(UINT command) override { return PropertyPage::Show(command); }
  HRESULT Move(const win::RECT* rect) override { return PropertyPage::Move(rect); }
  HRESULT IsPageDirty() override { return PropertyPage::IsPageDirty(); }
  HRESULT Apply() override { return PropertyPage::Apply(); }
  HRESULT Help(const char* helpDirectory) override { return PropertyPage::Help(helpDirectory); }
  HRESULT TranslateAccelerator(win::MSG* message) override {
    return PropertyPage::TranslateAccelerator(message);
  }

  HRESULT QueryObject(const com::Variant& object) override {
    return PropertyPage::QueryObject(object);
  }
  HRESULT GetHelpFile(LONG controlId, com::Bstr* helpFile) override {
    return PropertyPage::GetHelpFile(controlId, helpFile);
  }
  HRESULT GetHelpId(LONG controlId, LONG* helpId) override {
    return PropertyPage::GetHelpId(controlId, helpId);
  }
  HRESULT Cancel() override { return PropertyPage::Cancel(); }

  HRESULT put_Title(const com::Bstr& title) override { return PropertyPage::put_Title(title); }
  HRESULT get_Title(com::Bstr* title) override { return PropertyPage::get_Title(title); }
  HRESULT put_Priority(LONG priority) override { return PropertyPage::put_Priority(priority); }
  HRESULT get_Width(LONG* width) override { return PropertyPage::get_Width(width); }
  HRESULT get_Height(LONG* height) override { return PropertyPage::get_Height(height); }
  HRESULT putref_PageSite(IComPropertyPageSite* site) override {
    return PropertyPage::putref_PageSite(site);
  }
  HRESULT get_IsPageDirty(VARIANT_BOOL* dirty) override {
    return PropertyPage::get_IsPageDirty(dirty);
  }
  HRESULT get_HelpFile(com::Bstr* helpFile) override {
    return PropertyPage::get_HelpFile(helpFile);
  }
  HRESULT get_HelpContextID(LONG controlId, LONG* helpId) override {
    return PropertyPage::get_HelpContextID(controlId, helpId);
  }
  HRESULT Activate(OLE_HANDLE* window) override { return PropertyPage::Activate(window); }
  using ComponentPage::Applies;  // the page class's to answer
  HRESULT Applies(ISet* objects, VARIANT_BOOL* applies) override {
    return PropertyPage::Applies(objects, applies);
  }
  HRESULT SetObjects(ISet* objects) override { return PropertyPage::SetObjects(objects); }
  HRESULT Show() override { return PropertyPage::Show(); }
  HRESULT Hide() override { return PropertyPage::Hide(); }
  HRESULT QueryCancel(VARIANT_BOOL* cancel) override { return PropertyPage::QueryCancel(cancel); }
};

template <class... Extra>
class PropertyPageObject
    : public PropertyPageForwarding<
          com::ComObject<IPropertyPage, ComponentPage, HostedPage2, Extra...>> {
  using Forwarding =
      PropertyPageForwarding<com::ComObject<IPropertyPage, ComponentPage, HostedPage2, Extra...>>;

 public:
  using Forwarding::Forwarding;
};

}  // namespace morrow
