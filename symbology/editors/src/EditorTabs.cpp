/*
 * Keeps the tab strip and the page host in step over one list of pages, in which tab n stands for
 * pages_[n - 1]. FillTabs takes over the caller's page references, rebuilds the tabs and tries to
 * reselect the tab title that was showing before.
 */
#include "symbology/editors/EditorTabs.h"

#include <string>

#include "symbology/editors/PageBinding.h"
#include "symbology/framework/EditingInterfaces.h"
#include "win/Text.h"

namespace symbology {
namespace {

constexpr size_t kRememberedTitleLength = 256;

void PutPageUnits(IUnknown* page, LONG units) {
  com::ComPtr<PageUnits> pageUnits;
  // Pages without this interface are passed over.
  if (SUCCEEDED(com::QueryTo(page, &pageUnits)) && pageUnits) pageUnits->put_Units(units);
}

}  // namespace

void EditorTabs::FillTabs(EditorPageArrays& arrays, LONG units) {
  // Selecting a tab below could show a page before the host has received the new set; the flag
  // holds ShowSelectedPage back until then.
  filling_ = true;
  // The caption is copied before ClearTabs removes the tab it belongs to.
  std::string remembered;
  if (const ui::Tab* selected = tabs_.SelectedItem())
    remembered = selected->Caption().substr(0, kRememberedTitleLength);
  ClearTabs();
  int32_t noted = -1;
  for (int32_t i = 0; i < arrays.pages.Count(); ++i) {
    IUnknown* page = arrays.pages[i];
    const std::string title = PageBinding(page).Title();
    // Among equal titles the last one wins.
    if (win::EqualsNoCase(title, remembered)) noted = i;
    PutPageUnits(page, units);
    tabs_.TabList().Add(i + 1, {}, title);
    // Attach takes the reference over without an AddRef, so the array is later cleared without a
    // Release.
    pages_.emplace_back().Attach(page);
  }
  if (!pages_.empty()) tabs_.SelectIndex((noted >= 0 ? noted : 0) + 1);
  host_.SetPages(arrays.pages);
  // The tabs hold the references now.
  arrays.pages.Clear();
  arrays.priorities.Clear();
  filling_ = false;
  if (!pages_.empty()) ShowSelectedPage();
}

void EditorTabs::ClearTabs() {
  pages_.clear();
  tabs_.TabList().Clear();
}

void EditorTabs::ShowSelectedPage() {
  if (filling_) return;
  const ui::Tab* selected = tabs_.SelectedItem();
  if (!selected) return;
  host_.ShowPage(pages_[static_cast<size_t>(selected->Index() - 1)].Get());
}

void EditorTabs::ApplyDirtyPages() {
  for (const auto& page : pages_) {
    PageBinding binding(page.Get());
    if (binding.IsDirty()) binding.Apply();
  }
}

void EditorTabs::SetUnits(LONG units) {
  for (const auto& page : pages_) PutPageUnits(page.Get(), units);
}

}  // namespace symbology
