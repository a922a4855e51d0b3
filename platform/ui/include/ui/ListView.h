// ListView: items with sub-items shown in report view under column headers, with check boxes,
// small icons, sorting, label editing and a deterministic layout: a header of 300 twips and
// rows of 255 twips inside a 30-twip border, so that hit tests, item tops and scroll state can
// be computed by tests. User scrolls reach the window as scroll messages.
//
// With a control id the list also tells its parent by WM_NOTIFY: LVN_INSERTITEM and
// LVN_DELETEITEM (before the item goes), LVN_KEYDOWN, LVN_ENDLABELEDIT (the parent's non-zero
// answer takes the new label; a cancelled edit carries no text), and LVN_GETDISPINFO for the
// image of each item with an image callback as the list draws the rows in view (its rendering).
// LVM_SETEXTENDEDLISTVIEWSTYLE and LVM_GETEXTENDEDLISTVIEWSTYLE reach its properties;
// LVM_SETIMAGELIST gives it a common controls' image list, in which callback images are places.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/ColumnHeader.h"
#include "ui/Control.h"
#include "ui/KeyedList.h"
#include "ui/ListItem.h"
#include "win/ImageList.h"

namespace ui {

class ImageList;

class ListItems : public KeyedList<ListItem> {
 public:
  ListItems(ListView& owner, std::string ownerName)
      : KeyedList(std::move(ownerName)), owner_(&owner) {}
  // Adds at the 1-based `index` (0: at the end; a sorted list sorts it in).
  ListItem& Add(int32_t index = 0, std::string key = {}, std::string text = {},
                std::string icon = {}, std::string smallIcon = {});
  void Remove(int32_t index);
  void Remove(std::string_view key) { Remove(Item(key).Index()); }
  void Clear();

 private:
  ListView* owner_;
};

class ListView : public Control {
 public:
  static constexpr int32_t kHeaderHeight = 300;
  static constexpr int32_t kRowHeight = 255;
  static constexpr int32_t kBorder = 30;
  static constexpr int32_t kScrollBarSize = 255;

  ListView(Control& container, std::string name);

  std::string_view ClassName() const override { return "ListView"; }
  bool CanHaveFocus() const override { return true; }

  ColumnHeaders& Columns() { return columns_; }
  const ColumnHeaders& Columns() const { return columns_; }
  ListItems& Items() { return items_; }
  const ListItems& Items() const { return items_; }

  // 0 icons, 1 small icons, 2 list, 3 report.
  int16_t View() const { return view_; }
  void SetView(int16_t view) { view_ = view; }
  // 0 automatic, 1 manual (only StartLabelEdit starts an edit).
  int16_t LabelEdit() const { return labelEdit_; }
  void SetLabelEdit(int16_t value) { labelEdit_ = value; }
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool value) { checkboxes_ = value; }
  bool FullRowSelect() const { return fullRowSelect_; }
  void SetFullRowSelect(bool value) { fullRowSelect_ = value; }
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool value) { gridLines_ = value; }
  // The person may drag the column headers into another order.
  bool AllowColumnReorder() const { return allowColumnReorder_; }
  void SetAllowColumnReorder(bool value) { allowColumnReorder_ = value; }
  // The four properties above as the window's extended style bits (LVS_EX_...), which
  // LVM_SETEXTENDEDLISTVIEWSTYLE sets.
  win::DWORD ExtendedStyle() const;
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value) { hideSelection_ = value; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  // 0: the item text, n: sub-item n.
  int16_t SortKey() const { return sortKey_; }
  void SetSortKey(int16_t key);
  // 0 ascending, 1 descending.
  int16_t SortOrder() const { return sortOrder_; }
  void SetSortOrder(int16_t order);
  ImageList* SmallIcons() const { return smallIcons_; }
  void SetSmallIcons(ImageList* list) { smallIcons_ = list; }
  ImageList* Icons() const { return icons_; }
  void SetIcons(ImageList* list) { icons_ = list; }
  // The common controls' image list given for `which` (LVSIL_NORMAL or LVSIL_SMALL); 0: none.
  win::HIMAGELIST ImageListHandle(win::WPARAM which) const;
  // The one the items' callback images are places in: the normal list in icon view, else the
  // small one.
  win::HIMAGELIST ShownImageListHandle() const;

  ListItem* SelectedItem() const { return selected_; }
  // Selection by code: no ItemClick.
  void SetSelectedItem(ListItem* item) { selected_ = item; }
  // The first item (from `start`) whose text (where 0), sub-item text (1) or tag (2) equals
  // `text` ignoring case (match 0), or starts with it (match 1); null when none does.
  ListItem* FindItem(std::string_view text, int16_t where = 0, const ListItem* start = nullptr,
                     int16_t match = 0) const;
  // The item under a point in the list's coordinates, or null.
  ListItem* HitTest(int32_t x, int32_t y) const;
  // Starts editing the selected item's label (also with manual label editing).
  void StartLabelEdit();
  // Starts editing the item's label (also with manual label editing).
  void EditLabel(ListItem& item) { labelEditItem_ = &item; }
  // The item whose label edit is open, or null.
  const ListItem* EditingItem() const { return labelEditItem_; }
  // The image the parent gives for the item (LVN_GETDISPINFO with LVIF_IMAGE), as drawing an
  // item with an image callback asks; I_IMAGECALLBACK when nobody answers.
  int32_t CallbackImage(const ListItem& item);
  // Sizes a column (1-based) to its widest text, with its header's when `useHeader`; the last
  // column then also fills the rest of the list's width.
  void AutosizeColumn(int32_t column, bool useHeader);

  // Layout and scrolling.
  int32_t TopIndex() const { return topIndex_; }
  int32_t VisibleRows() const;
  bool VerticalScrollBar() const;
  bool HorizontalScrollBar() const;
  // Scrolls so that the 0-based row is the first in view (clamped).
  void SetTopIndex(int32_t index);
  // How far the columns are scrolled to the left, in twips.
  int32_t ScrollLeft() const { return scrollLeft_; }

  // Events.
  std::function<void(ListItem& item)> OnItemClick;
  std::function<void(ListItem& item)> OnItemCheck;
  std::function<void(ColumnHeader& column)> OnColumnClick;
  std::function<void(int16_t& cancel)> OnBeforeLabelEdit;
  std::function<void(int16_t& cancel, std::string& newText)> OnAfterLabelEdit;
  std::function<void(bool vertical)> OnScroll;

  // User actions.
  bool UserClickItem(ListItem& item);
  bool UserDblClickItem(ListItem& item);
  bool UserCheckItem(ListItem& item);
  bool UserClickColumn(ColumnHeader& column);
  // The user edits the item's label to `text`; false when the edit could not start.
  bool UserEditLabel(ListItem& item, std::string text);
  // The user leaves the item's label edit with Escape; false when the edit could not start.
  bool UserCancelLabelEdit(ListItem& item);
  // The user drags a scroll bar's thumb: the window hears WM_VSCROLL (to make the 0-based row
  // the first in view) or WM_HSCROLL (to scroll the columns `left` twips), and its own handling
  // of the message scrolls and raises Scroll.
  bool UserScroll(int32_t topIndex);
  bool UserScrollHorizontal(int32_t left);

  void Render(WindowTextWriter& out) const override;

 protected:
  void KeyWentDown(int16_t keyCode, int16_t shift) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  friend class ListItem;
  friend class ListItems;
  friend class ColumnHeader;
  void Sort();
  // Sends an item notification (NMLISTVIEW) of that code.
  void NotifyItem(win::UINT code, const ListItem& item);
  void ItemInserted(const ListItem& item);
  void ItemRemoved(const ListItem& item);
  // Whether the user can edit the item's label now.
  bool CanUserEditLabel(const ListItem& item);
  // Sends LVN_ENDLABELEDIT (text null: cancelled); the answer, 0 without an id.
  win::LRESULT EndLabelEdit(const ListItem& item, const std::string* text);
  int32_t ColumnsWidth() const;

  ColumnHeaders columns_;
  ListItems items_;
  int16_t view_ = 3;
  int16_t labelEdit_ = 0;
  bool checkboxes_ = false;
  bool fullRowSelect_ = false;
  bool gridLines_ = false;
  bool allowColumnReorder_ = false;
  bool hideSelection_ = true;
  bool sorted_ = false;
  int16_t sortKey_ = 0;
  int16_t sortOrder_ = 0;
  ImageList* smallIcons_ = nullptr;
  ImageList* icons_ = nullptr;
  win::HIMAGELIST normalImages_ = 0;
  win::HIMAGELIST smallImages_ = 0;
  ListItem* selected_ = nullptr;
  const ListItem* labelEditItem_ = nullptr;
  int32_t topIndex_ = 0;
  int32_t scrollLeft_ = 0;
  // The position the thumb was dragged to, in full (a scroll message's high word holds 16 bits).
  int32_t trackPosition_ = 0;
};

}  // namespace ui
