/*
 * Keeps a list of tabs, the selected one, and the measures from which tab rectangles are worked
 * out. The list itself updates the strip's selected_ pointer when tabs are added, removed or
 * cleared, without raising events. A user click passes OnBeforeClick, which can cancel it, and
 * then SetSelectedItem, which raises OnClick and notifies the container. Item sizes are in pixels,
 * RowDepth in twips.
 */
#include "ui/TabStrip.h"

#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

Tab& Tabs::Add(int32_t index, std::string key, std::string caption, std::string image) {
  Tab& tab = Insert(index, std::move(key), std::make_unique<Tab>(std::move(caption)));
  tab.SetImage(std::move(image));
  if (!owner_->selected_) owner_->selected_ = &tab;
  return tab;
}

void Tabs::Remove(int32_t index) {
  Tab& tab = Item(index);
  // Compared before the removal, while the tab still exists.
  bool wasSelected = owner_->selected_ == &tab;
  KeyedList::Remove(index);
  if (wasSelected) {
    // Selects the tab that moved into the gap, or else the new last one: removing 3 of 3 selects
    // 2, removing 1 of 3 selects the former 2.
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

namespace {

constexpr int32_t kImagePixels = 16;
constexpr int32_t kDefaultRowPixels = 24;

}  // namespace

void TabStrip::SetItemSize(int32_t width, int32_t height) {
  // A width of 0 makes TabLength measure the caption, and a height of 0 selects the default depth.
  itemWidth_ = std::max(0, width);
  itemHeight_ = std::max(0, height);
}

void TabStrip::SetPadding(int32_t horizontal, int32_t vertical) {
  paddingX_ = std::max(0, horizontal);
  paddingY_ = std::max(0, vertical);
}

int32_t TabStrip::RowDepth() const {
  if (itemHeight_ == 0) return kTabRowHeight;
  return itemHeight_ * (Vertical() ? win::TwipsPerPixelX() : win::TwipsPerPixelY());
}

int32_t TabStrip::TabLength(const Tab& tab) const {
  int32_t length = itemWidth_;
  if (length == 0) {
    // The caption width comes in twips: 600 at 15 per pixel is 40, padding of 6 on both sides
    // makes 52, and an image makes 68.
    length = TextWidth(tab.Caption()) / win::TwipsPerPixelX() + 2 * paddingX_ +
             (tab.Image().empty() ? 0 : kImagePixels);
  }
  return std::max(length, minTabWidth_);
}

win::RECT TabStrip::ItemRect(const Tab& tab) const {
  int32_t start = 0;
  for (const auto& other : tabs_) {
    // Tabs lie end to end, so the start is the summed length of those before this one.
    if (other.get() == &tab) break;
    start += TabLength(*other);
  }
  const int32_t depth = itemHeight_ > 0 ? itemHeight_ : kDefaultRowPixels;
  const int32_t end = start + TabLength(tab);
  return Vertical() ? win::RECT{0, start, depth, end} : win::RECT{start, 0, end, depth};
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
  // A cancelled click still counts as handled, hence true, but the selection stays.
  if (cancel != 0) return true;
  SetSelectedItem(tab);
  return true;
}

void TabStrip::Render(WindowTextWriter& out) const {
  if (Vertical()) out.Flag("vertical");
  for (const auto& tab : tabs_) {
    std::string line = tab.get() == selected_ ? "> " : "  ";
    line += WindowTextWriter::Quote(tab->Caption());
    if (!tab->Key().empty()) line += " key=" + tab->Key();
    if (!tab->Enabled()) line += " disabled";
    out.Item(line);
  }
}

}  // namespace ui
