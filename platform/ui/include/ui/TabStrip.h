// TabStrip: tabs by key and caption. The first tab added is selected; selecting a tab by the
// user or by code raises Click, also when the selected tab is selected again. Selecting by a
// key no tab has fails (error 35601). The client area is the strip inside its tab row; with
// TCS_VERTICAL the tabs stand in a column at the left and the client area is right of it.
//
// Tabs are as long as their caption (and a 16-pixel image) with the padding on both sides, or
// the fixed item width when one is set, never shorter than the minimum width; the row (or
// column) is as deep as the item height, 24 pixels unless set. A tab's image is a key or 1-based
// position of the strip's image list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/KeyedList.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace ui {

class ImageList;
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

  bool Vertical() const { return (WindowStyle() & win::TCS_VERTICAL) != 0; }
  // Pixels; a width of 0 sizes each tab to its content, a height of 0 keeps the default depth.
  void SetItemSize(int32_t width, int32_t height);
  void SetPadding(int32_t horizontal, int32_t vertical);
  void SetMinTabWidth(int32_t pixels) { minTabWidth_ = pixels; }
  ImageList* ImageListRef() const { return imageList_; }
  void SetImageList(ImageList* list) { imageList_ = list; }
  // The tab's rectangle in pixels of the strip (the tab control's item rectangle).
  win::RECT ItemRect(const Tab& tab) const;

  // The display area for the pages, in twips of the container.
  int32_t ClientLeft() const { return Left() + (Vertical() ? RowDepth() : 0) + kBorder; }
  int32_t ClientTop() const { return Top() + (Vertical() ? 0 : RowDepth()) + kBorder; }
  int32_t ClientWidth() const {
    return std::max(0, Width() - (Vertical() ? RowDepth() : 0) - 2 * kBorder);
  }
  int32_t ClientHeight() const {
    return std::max(0, Height() - (Vertical() ? 0 : RowDepth()) - 2 * kBorder);
  }

  std::function<void(int16_t& cancel)> OnBeforeClick;

  // The user clicks a tab: BeforeClick may refuse it, else it is selected and Click raised.
  bool UserClickTab(Tab& tab);

  void Render(WindowTextWriter& out) const override;

 private:
  friend class Tabs;
  // The depth of the tab row (or column) in twips.
  int32_t RowDepth() const;
  // A tab's length along the row in pixels.
  int32_t TabLength(const Tab& tab) const;

  Tabs tabs_;
  Tab* selected_ = nullptr;
  int32_t itemWidth_ = 0;
  int32_t itemHeight_ = 0;
  int32_t paddingX_ = 6;
  int32_t paddingY_ = 3;
  int32_t minTabWidth_ = 0;
  ImageList* imageList_ = nullptr;
};

}  // namespace ui
