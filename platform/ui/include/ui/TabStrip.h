// TabStrip: tabs by key and caption. The first tab added is selected; selecting a tab by the
// user or by code raises Click, also when the selected tab is selected again. Selecting by a
// key no tab has fails (error 35601). The client area is the strip inside its tab row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/KeyedList.h"

namespace ui {

class TabStrip;

class Tab : public KeyedItem {
 public:
  explicit Tab(std::string caption) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& Image() const { return image_; }
  void SetImage(std::string image) { image_ = std::move(image); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }

 private:
  std::string caption_;
  std::string image_;
  std::string tag_;
  std::string toolTipText_;
  bool enabled_ = true;
};

class Tabs : public KeyedList<Tab> {
 public:
  Tabs(TabStrip& owner, std::string ownerName) : KeyedList(std::move(ownerName)), owner_(&owner) {}
  // Adds at the 1-based `index` (0: at the end).
  Tab& Add(int32_t index = 0, std::string key = {}, std::string caption = {},
           std::string image = {});
  void Remove(int32_t index);
  void Remove(std::string_view key) { Remove(Item(key).Index()); }
  void Clear();

 private:
  TabStrip* owner_;
};

class TabStrip : public Control {
 public:
  static constexpr int32_t kTabRowHeight = 360;
  static constexpr int32_t kBorder = 30;

  TabStrip(Control& container, std::string name);

  std::string_view ClassName() const override { return "TabStrip"; }
  bool CanHaveFocus() const override { return true; }

  Tabs& TabList() { return tabs_; }
  const Tabs& TabList() const { return tabs_; }
  Tab* SelectedItem() const { return selected_; }
  // Selects by code and raises Click (also for the selected tab).
  void SetSelectedItem(Tab& tab);
  void SelectIndex(int32_t index) { SetSelectedItem(tabs_.Item(index)); }
  void SelectKey(std::string_view key) { SetSelectedItem(tabs_.Item(key)); }

  int32_t ClientLeft() const { return Left() + kBorder; }
  int32_t ClientTop() const { return Top() + kTabRowHeight + kBorder; }
  int32_t ClientWidth() const { return std::max(0, Width() - 2 * kBorder); }
  int32_t ClientHeight() const { return std::max(0, Height() - kTabRowHeight - 2 * kBorder); }

  std::function<void(int16_t& cancel)> OnBeforeClick;

  // The user clicks a tab: BeforeClick may refuse it, else it is selected and Click raised.
  bool UserClickTab(Tab& tab);

  void Render(WindowTextWriter& out) const override;

 private:
  friend class Tabs;

  Tabs tabs_;
  Tab* selected_ = nullptr;
};

}  // namespace ui
