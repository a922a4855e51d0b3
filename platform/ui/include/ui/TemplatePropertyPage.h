// TemplatePropertyPage: the platform's property page over a dialog template.
//
// Activate makes the page's dialog (made by the page's factory) a child of the parent at the
// rectangle and activates it; Deactivate destroys it. GetPageInfo gives the title, help file and
// doc string from the module's string table and the template's size in pixels. The dialog's
// modified state reaches the site when it changes: OnStatusChange(PROPPAGESTATUS_DIRTY) or
// (PROPPAGESTATUS_CLEAN). Apply runs the dialog's OnApply and, when it accepts, cleans the page.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "com/Object.h"
#include "ui/DialogPage.h"
#include "ui/PageInterfaces.h"

namespace ui {

struct PageDescription {
  win::HMODULE module = nullptr;
  win::UINT templateId = 0;
  win::UINT titleId = 0;
  win::UINT helpFileId = 0;
  win::UINT docStringId = 0;
  std::function<std::unique_ptr<DialogPage>()> makePage;
};

// What the page does; TemplatePropertyPage answers IPropertyPage (and the host interfaces a
// page class adds) through it.
class PropertyPageCore {
 public:
  explicit PropertyPageCore(PageDescription description);
  ~PropertyPageCore();
  PropertyPageCore(const PropertyPageCore&) = delete;
  PropertyPageCore& operator=(const PropertyPageCore&) = delete;

  HRESULT SetPageSite(IPropertyPageSite* site);
  HRESULT Activate(win::HWND parent, const win::RECT* rect, BOOL modal);
  HRESULT Deactivate();
  HRESULT GetPageInfo(PROPPAGEINFO* info);
  HRESULT SetObjects(ULONG count, IUnknown** objects);
  HRESULT Show(UINT command);
  HRESULT Move(const win::RECT* rect);
  HRESULT IsPageDirty();
  HRESULT Apply();
  HRESULT Help(const char* helpDirectory);
  HRESULT TranslateAccelerator(win::MSG* message);

  // The dialog between Activate and Deactivate, else null.
  DialogPage* Page() const { return page_.get(); }

 private:
  PageDescription description_;
  com::ComPtr<IPropertyPageSite> site_;
  std::vector<com::ComPtr<IUnknown>> objects_;
  std::unique_ptr<DialogPage> page_;
};

template <class... Extra>
class TemplatePropertyPage : public com::ComObject<IPropertyPage, Extra...> {
 public:
  explicit TemplatePropertyPage(PageDescription description) : core_(std::move(description)) {}

  HRESULT SetPageSite(IPropertyPageSite* site) override { return core_.SetPageSite(site); }
  HRESULT Activate(win::HWND parent, const win::RECT* rect, BOOL modal) override {
    return core_.Activate(parent, rect, modal);
  }
  HRESULT Deactivate() override { return core_.Deactivate(); }
  HRESULT GetPageInfo(PROPPAGEINFO* info) override { return core_.GetPageInfo(info); }
  HRESULT SetObjects(ULONG count, IUnknown** objects) override {
    return core_.SetObjects(count, objects);
  }
  HRESULT Show(UINT command) override { return core_.Show(command); }
  HRESULT Move(const win::RECT* rect) override { return core_.Move(rect); }
  HRESULT IsPageDirty() override { return core_.IsPageDirty(); }
  HRESULT Apply() override { return core_.Apply(); }
  HRESULT Help(const char* helpDirectory) override { return core_.Help(helpDirectory); }
  HRESULT TranslateAccelerator(win::MSG* message) override {
    return core_.TranslateAccelerator(message);
  }

  DialogPage* Page() const { return core_.Page(); }

 protected:
  PropertyPageCore core_;
};

}  // namespace ui
