#include "ui/TabStrip.h"

#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

Tab& Tabs::Add(int32_t index, std::string key, std::string caption, std::string image) {
  Tab& tab = Insert(index, std::move(key), std::make_unique<Tab>(std::move(caption)));
  tab.SetImage(std::move(image));
  if (!owner_->selected_) owner_->selected_ = &tab;
  return tab;
}

void Tabs::Remove(int32_t index) {
  Tab& tab = Item(index);
  bool wasSelected = owner_->selected_ == &tab;
  KeyedList::Remove(index);
  if (wasSelected) {
    owner_->selected_ = Empty() ? nullptr : &Item(std::min(index, Count()));
  }
}

void Tabs::Clear() {
  KeyedList::Clear();
  owner_->selected_ = nullptr;
}

TabStrip::TabStrip(Control& container, std::string name)
    : Control(container, name), tabs_(*this, name) {
  Move(0, 0, 3000, 2000);
}

void TabStrip::SetSelectedItem(Tab& tab) {
  selected_ = &tab;
  Raise(OnClick);
  NotifyContainer(win::TCN_SELCHANGE);
}

bool TabStrip::UserClickTab(Tab& tab) {
  if (!UserFocus() || !tab.Enabled()) return false;
  int16_t cancel = 0;
  Raise(OnBeforeClick, cancel);
  if (cancel != 0) return true;
  SetSelectedItem(tab);
  return true;
}

void TabStrip::Render(WindowTextWriter& out) const {
  for (const auto& tab : tabs_) {
    std::string line = tab.get() == selected_ ? "> " : "  ";
    line += WindowTextWriter::Quote(tab->Caption());
    if (!tab->Key().empty()) line += " key=" + tab->Key();
    if (!tab->Enabled()) line += " disabled";
    out.Item(line);
  }
}

}  // namespace ui
