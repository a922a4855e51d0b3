// PopupMenu: a context menu built by code, row by row (the command bars' popup menu). Rows
// are 1-based; a row with a parent row is in that row's sub-menu; a row captioned "-" is a
// separator. Showing it records the popup and takes the user's choice from the script: a
// chosen row raises ItemHighlight, then ItemClick, and its index is returned (0 when the
// menu was dismissed). Invisible at run time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/Variant.h"
#include "ui/Control.h"

namespace ui {

class ImageList;

class PopupMenu : public Control {
 public:
  PopupMenu(Control& container, std::string name);

  std::string_view ClassName() const override { return "PopupMenu"; }
  bool HasGeometry() const override { return false; }

  // The menu's name is a property its builder sets; the popup records carry it.
  using Control::SetName;
  // The window that receives the menu's events (its handle); recorded only, since the events
  // reach the owner through the menu's own slots.
  WindowHandle Owner() const { return owner_; }
  void SetOwner(WindowHandle owner) { owner_ = owner; }
  // The component's alternative drawing style; the look is not modelled.
  bool AlternateDrawStyle() const { return alternateDrawStyle_; }
  void SetAlternateDrawStyle(bool value) { alternateDrawStyle_ = value; }

  // Adds a row and returns its index. `parentIndex` 0 puts it on the top level. The item data
  // is any value (a command text, a link), missing when the row carries none.
  int32_t AddItem(std::string caption, std::string helpText = {}, int32_t itemNumber = 0,
                  int32_t parentIndex = 0, int32_t image = -1, bool checked = false,
                  bool enabled = true, com::Variant itemData = com::Variant::Missing(),
                  std::string statusText = {}, std::string key = {});
  void Clear() { rows_.clear(); }
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

  // Row members by index (error 35600 outside the rows).
  const std::string& ItemCaption(int32_t index) const { return Row(index).caption; }
  void SetItemCaption(int32_t index, std::string caption) { Row(index).caption = caption; }
  const std::string& ItemHelpText(int32_t index) const { return Row(index).helpText; }
  const std::string& ItemStatusText(int32_t index) const { return Row(index).statusText; }
  const std::string& ItemKey(int32_t index) const { return Row(index).key; }
  int32_t ItemIcon(int32_t index) const { return Row(index).image; }
  void SetItemIcon(int32_t index, int32_t image) { Row(index).image = image; }
  int32_t ItemParent(int32_t index) const { return Row(index).parent; }
  const com::Variant& ItemData(int32_t index) const { return Row(index).itemData; }
  void SetItemData(int32_t index, com::Variant data) { Row(index).itemData = std::move(data); }
  bool Checked(int32_t index) const { return Row(index).checked; }
  void SetChecked(int32_t index, bool value) { Row(index).checked = value; }
  bool ItemEnabled(int32_t index) const { return Row(index).enabled; }
  void SetItemEnabled(int32_t index, bool value) { Row(index).enabled = value; }
  bool ItemVisible(int32_t index) const { return Row(index).visible; }
  void SetItemVisible(int32_t index, bool value) { Row(index).visible = value; }
  // Index of the row with that key (ignoring case), 0 when none has it.
  int32_t IndexForKey(std::string_view key) const;
  // The item data of the row with that key; fails (error 35601) when none has it.
  const com::Variant& ItemDataForKey(std::string_view key) const;
  // Ticked, enabled and shown states by key, as the refresh reaches them (error 35601 when no
  // row has the key).
  bool Checked(std::string_view key) const { return Checked(RowForKey(key)); }
  void SetChecked(std::string_view key, bool value) { SetChecked(RowForKey(key), value); }
  bool ItemEnabled(std::string_view key) const { return ItemEnabled(RowForKey(key)); }
  void SetItemEnabled(std::string_view key, bool value) { SetItemEnabled(RowForKey(key), value); }
  void SetItemVisible(std::string_view key, bool value) { SetItemVisible(RowForKey(key), value); }

  ImageList* ImageListRef() const { return imageList_; }
  void SetImageList(ImageList* list) { imageList_ = list; }

  // Shows the menu at a point (in the owner's coordinates) and returns the chosen row.
  int32_t ShowPopupMenu(int32_t x, int32_t y);
  // Raises ItemClick for the row with that key as a user's choice would (error 35601 when
  // absent).
  void RaiseClick(std::string_view key);

  std::function<void(int32_t index)> OnItemClick;
  std::function<void(int32_t index, bool enabled, bool separator)> OnItemHighlight;

 private:
  struct MenuRow {
    std::string caption;
    std::string helpText;
    int32_t parent = 0;
    int32_t image = -1;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    com::Variant itemData;
    std::string statusText;
    std::string key;
  };
  // Index of the row with that key; error 35601 when none has it.
  int32_t RowForKey(std::string_view key) const;
  MenuRow& Row(int32_t index);
  const MenuRow& Row(int32_t index) const;
  // A row the user can choose: shown, enabled, no separator, no sub-menu of its own.
  bool Choosable(int32_t index) const;

  std::vector<MenuRow> rows_;
  ImageList* imageList_ = nullptr;
  WindowHandle owner_ = 0;
  bool alternateDrawStyle_ = false;
};

}  // namespace ui
