// ListControl: the list model of list boxes and combo boxes.
//
// Items are texts with a 32-bit item data each. In a sorted list AddItem without an index
// inserts at the alphabetical place (ignoring case, after equal texts), while an insert at a
// given index stays there. NewIndex is the position of the last item added. ListIndex is -1
// when nothing is selected; a change of ListIndex raises Click, also when made by code. Reading
// or writing the item data of a position outside the list (ListIndex -1 included) fails.
// Items leaving an owner-drawn list, and items with item data leaving any list, are told to
// the owner (WM_DELETEITEM), one by one, also when the list is cleared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/OwnerDraw.h"
#include "win/Gdi.h"

namespace ui {

class ListControl : public Control, public OwnerDrawnItems {
 public:
  ListControl(Control& container, std::string name);

  bool CanHaveFocus() const override { return true; }

  // Appends, inserts at its sorted place, or inserts at `index` (0 to ListCount; error 5
  // otherwise). The selection stays on the item it was on.
  void AddItem(std::string item, std::optional<int32_t> index = std::nullopt);
  // Error 5 outside the list.
  void RemoveItem(int32_t index);
  void Clear();
  // The item's text; "" outside the list.
  std::string List(int32_t index) const;
  // Error 381 outside the list.
  void SetList(int32_t index, std::string text);
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  int32_t ListIndex() const { return listIndex_; }
  // -1 to ListCount - 1 (error 380 otherwise).
  void SetListIndex(int32_t index);
  // Error 381 outside the list.
  int32_t ItemData(int32_t index) const;
  void SetItemData(int32_t index, int32_t data);
  int32_t NewIndex() const { return newIndex_; }
  bool Sorted() const { return sorted_; }
  // Switching sorting on sorts the present items once.
  void SetSorted(bool sorted);
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  int32_t TopIndex() const { return topIndex_; }
  void SetTopIndex(int32_t index);

  // The user picks the item at `index` (focus first, then the selection and Click).
  bool UserSelect(int32_t index);

  // Whether the owner draws the items (an owner-draw style among the window styles).
  virtual bool IsOwnerDrawn() const { return false; }
  // What the owner draws for the item at `rect` (pixels) with the drawing state (ODS_...), in a
  // device context of its own: a display shows the item where the list is not (a dropped list).
  std::vector<win::DrawCall> DrawnItem(int32_t index, win::UINT state, const win::RECT& rect);

 protected:
  // The kind named in the owner-draw messages (ODT_LISTBOX, ODT_COMBOBOX).
  virtual win::UINT OwnerDrawType() const = 0;
  // After an item was inserted at `index`, and before the item at `index` leaves the list.
  virtual void ItemAdded(int32_t /*index*/) {}
  virtual void ItemRemoving(int32_t /*index*/) {}
  // What the rendering shows between the selection mark and the text ("[x] " for a check).
  virtual std::string ItemMark(int32_t /*index*/) const { return {}; }
  // The height of a line of text in the control's font, in pixels.
  int32_t TextLineHeight() const;
  // Called after ListIndex changed, before Click.
  virtual void SelectionChanged() {}
  // Called after the user picked an item, its handlers run.
  virtual void Picked() {}
  void DefaultKeyAction(int16_t keyCode, int16_t shift) override;
  // Selects the next item whose text starts with the typed character.
  void SelectByInitial(int32_t keyAscii);
  void RenderItems(WindowTextWriter& out) const;
  // Moves the selection without Click (an edit field that no longer shows the item).
  void Deselect();
  // Index of the item equal to `text` ignoring case, or -1.
  int32_t FindExact(const std::string& text) const;

 private:
  struct Item {
    std::string text;
    int32_t data = 0;
  };
  void CheckIndex(int32_t index, int errorKind) const;
  // Tells the owner of the item leaving the list, then the kind.
  void Removing(int32_t index);

  std::vector<Item> items_;
  int32_t listIndex_ = -1;
  int32_t newIndex_ = -1;
  int32_t topIndex_ = 0;
  bool sorted_ = false;
  bool locked_ = false;
};

}  // namespace ui
