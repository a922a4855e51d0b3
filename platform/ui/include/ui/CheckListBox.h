// CheckListBox: the class library's check list box: an owner-drawn list box (fixed heights)
// with a check box left of each item.
//
// The check box takes the item's leftmost kCheckAreaWidth pixels: the list draws it before
// the item, whose DrawItem gets the rectangle right of it. A left-button click on an item's
// check box turns the check and tells the owner (WM_COMMAND with CLBN_CHKCHANGE) before the
// click selects the item; a click below the last item does neither.
#pragma once

#include <string>
#include <vector>

#include "ui/ListBox.h"

namespace ui {

class CheckListBox : public ListBox {
 public:
  static constexpr int32_t kCheckBoxSize = 13;
  static constexpr int32_t kCheckAreaWidth = kCheckBoxSize + 2;

  CheckListBox(Control& container, std::string name);

  std::string_view ClassName() const override { return "CheckListBox"; }

  // 0 or 1; error 381 outside the list.
  int32_t GetCheck(int32_t index) const;
  void SetCheck(int32_t index, int32_t check);

  void OnLButtonDown(win::UINT flags, win::POINT point) override;
  void PreDrawItem(const win::DRAWITEMSTRUCT& item) override;

 protected:
  void ItemAdded(int32_t index) override;
  void ItemRemoving(int32_t index) override;
  std::string ItemMark(int32_t index) const override;

 private:
  // The check box of the item whose rectangle is `item`.
  static win::RECT CheckBoxRect(const win::RECT& item);

  std::vector<int32_t> checks_;
};

}  // namespace ui
