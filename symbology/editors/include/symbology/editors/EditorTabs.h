// EditorTabs: an editor's tab control, one tab per page in the order of the page array, and the
// host that shows the page of the selected tab. Each tab holds one reference to its page.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "symbology/editors/EditorPageHost.h"
#include "symbology/editors/PageEnumeration.h"
#include "ui/TabStrip.h"

namespace symbology {

class EditorTabs {
 public:
  EditorTabs(ui::TabStrip& tabs, CEditorPageHost& host) : tabs_(tabs), host_(host) {}
  ~EditorTabs() { ClearTabs(); }
  EditorTabs(const EditorTabs&) = delete;
  EditorTabs& operator=(const EditorTabs&) = delete;

  // Tabs for the pages of `arrays`, which the tabs take over (the arrays are left empty); the
  // tab of the title selected before stays selected (ignoring case), else the first. Pages
  // with PageUnits get `units`.
  void FillTabs(EditorPageArrays& arrays, LONG units);
  void ClearTabs();
  // The selected tab changed: its page shows.
  void ShowSelectedPage();
  // Applies the pages that are dirty, in tab order.
  void ApplyDirtyPages();
  // Every page with PageUnits gets `units`.
  void SetUnits(LONG units);

  int32_t Count() const { return static_cast<int32_t>(pages_.size()); }
  IUnknown* Page(int32_t index) const { return pages_[index].Get(); }

 private:
  ui::TabStrip& tabs_;
  CEditorPageHost& host_;
  std::vector<com::ComPtr<IUnknown>> pages_;
  // Selections made while the tabs are filled are not the user's.
  bool filling_ = false;
};

}  // namespace symbology
