/*
 * Keeps a row of captioned tab pages and a map from controls to tabs, so that only controls placed
 * on the current tab count as shown. Tabs are numbered from 0, and a control that was not placed
 * belongs to tab 0. An accepted click goes through SetTab, which changes the current tab and
 * raises the event.
 */
#include "ui/SSTab.h"

#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

SSTab::SSTab(Control& container, std::string name, int16_t tabs)
    : Control(container, std::move(name)) {
  Move(0, 0, 4800, 3000);
  SetTabs(tabs);
}

void SSTab::SetTabs(int16_t count) {
  if (count < 1) ThrowUiError(UiError::InvalidPropertyValue, Name());
  size_t old = pages_.size();
  pages_.resize(static_cast<size_t>(count));
  // Existing pages keep their captions; going from 2 to 4 tabs adds Tab 2 and Tab 3.
  for (size_t i = old; i < pages_.size(); ++i) pages_[i].caption = "Tab " + std::to_string(i);
  // Pulls the current tab back into range without raising OnTabClick.
  if (current_ >= count) current_ = static_cast<int16_t>(count - 1);
}

SSTab::TabPage& SSTab::Page(int16_t tab) {
  if (tab < 0 || tab >= Tabs()) ThrowUiError(UiError::InvalidPropertyValue, Name());
  return pages_[static_cast<size_t>(tab)];
}

const SSTab::TabPage& SSTab::Page(int16_t tab) const {
  if (tab < 0 || tab >= Tabs()) ThrowUiError(UiError::InvalidPropertyValue, Name());
  return pages_[static_cast<size_t>(tab)];
}

void SSTab::SetTab(int16_t tab) {
  // Called for its range check alone, which throws before anything changes.
  Page(tab);
  if (tab == current_) return;
  int16_t previous = current_;
  // Changed before the event, so handlers already see the new tab and get the old one as argument.
  current_ = tab;
  Raise(OnTabClick, previous);
}

void SSTab::PlaceOnTab(Control& control, int16_t tab) {
  Page(tab);
  placement_[&control] = tab;
}

int16_t SSTab::TabOf(const Control& control) const {
  auto found = placement_.find(&control);
  return found == placement_.end() ? 0 : found->second;
}

bool SSTab::ShowsChild(const Control& child) const {
  return TabOf(child) == current_;
}

bool SSTab::UserClickTab(int16_t tab) {
  if (!UserFocus() || !TabEnabled(tab) || !TabVisible(tab)) return false;
  SetTab(tab);
  return true;
}

void SSTab::Render(WindowTextWriter& out) const {
  for (int16_t tab = 0; tab < Tabs(); ++tab) {
    const TabPage& page = pages_[static_cast<size_t>(tab)];
    if (!page.visible) continue;
    std::string line = tab == current_ ? "> " : "  ";
    line += WindowTextWriter::Quote(page.caption);
    if (!page.enabled) line += " disabled";
    out.Item(line);
  }
}

}  // namespace ui
