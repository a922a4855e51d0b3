// CComPropertyPage: the dialog base of every symbol page. The page COM class's PropertyPage
// base hands it the objects to edit (InitFromObject) and the targets to copy the edits onto
// (ApplyToObject); SetModified marks the page dirty and tells the page's site every time, so
// that a host refreshes its preview after each edit.
#pragma once

#include <cstdint>
#include <functional>

#include "com/Unknown.h"
#include "ui/DialogPage.h"

namespace morrow {

class CComPropertyPage : public ui::DialogPage {
 public:
  // `reserved` is the callers' 0.
  CComPropertyPage(win::HMODULE module, win::UINT dialogId, int32_t reserved = 0);

  // Takes an object to edit.
  virtual void InitFromObject(IUnknown* object) = 0;
  // Copies the edits onto `target`: 1 when done, 0 when the target is not for this page.
  virtual int32_t ApplyToObject(IUnknown* target) = 0;
  // After the page units changed.
  virtual void OnUnitsChanged() {}

  // The class library's activation: each activation after the first shows the members again.
  bool OnSetActive() override;
  // Marks the page dirty (or clean) and tells the site, on every call.
  void SetModified(bool modified = true);
  // The page base's apply path (pages write their symbol first): accepts.
  bool OnApply() override { return true; }
  // A page has no cancel of its own: the targets change only on apply, and the window stays.
  void OnCancel() override {}
  virtual bool OnQueryCancel() { return true; }

  // Set by the page base: hears every SetModified.
  std::function<void(bool modified)> OnModifiedReported;
};

}  // namespace morrow
