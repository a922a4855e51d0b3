// ListBox: a list of texts with one selected item; Text is the selected item's text.
//
// Owner drawing (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE among the window styles): the
// owner draws each item (WM_DRAWITEM; the control's DrawItem when the owner leaves it to the
// default): every item in view with ODA_DRAWENTIRE when the list paints, and with ODA_SELECT
// the items whose selection changes while the list is shown. Item heights are in pixels:
// one for all items (fixed; asked of the owner by WM_MEASUREITEM for item 0 when the first
// item is added, unless set) or each item's own (variable; asked as each item is added). A
// left-button click selects the item under the mouse. Under LBS_WANTKEYBOARDINPUT every key
// pressed in the list goes first to the owner (WM_VKEYTOITEM).
#pragma once

#include <string>
#include <vector>

#include "ui/ListControl.h"

namespace ui {

class ListBox : public ListControl {
 public:
  ListBox(Control& container, std::string name);

  std::string_view ClassName() const override { return "ListBox"; }

  std::string Text() const { return List(ListIndex()); }
  bool Selected(int32_t index) const;
  void SetSelected(int32_t index, bool selected);
  int32_t SelCount() const;

  bool IsOwnerDrawn() const override;
  // The item's height; the fixed height for any index in a list without variable heights.
  int32_t ItemHeight(int32_t index) const;
  // Sets the fixed height (any index) or, with variable heights, the item's.
  void SetItemHeight(int32_t index, int32_t height);
  // The item's rectangle in the client area, counted from the top index; empty outside the
  // list.
  win::RECT ItemRect(int32_t index) const;
  // The item under the point of the client area, -1 when none.
  int32_t ItemFromPoint(win::POINT point) const;

  // The owner's answer to WM_VKEYTOITEM when it leaves the message to the default: -1 for the
  // list's own action on the key, -2 when the key was handled, or an item to select instead.
  virtual int VKeyToItem(win::UINT key, win::UINT caretIndex);
  // The left button went down at the point of the client area: selects the item there.
  virtual void OnLButtonDown(win::UINT flags, win::POINT point);

  void Render(WindowTextWriter& out) const override;

 protected:
  win::UINT OwnerDrawType() const override { return win::ODT_LISTBOX; }
  void ItemAdded(int32_t index) override;
  void ItemRemoving(int32_t index) override;
  void SelectionChanged() override;
  void PaintClient(win::HDC dc, const win::RECT& client) override;
  bool KeyDownTaken(int16_t keyCode) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
  void DefaultCharAction(int32_t keyAscii) override { SelectByInitial(keyAscii); }
  // The item's state for drawing (ODS_SELECTED, ODS_DISABLED).
  win::UINT ItemState(int32_t index) const;
  // Draws the item now, with the action, into the window's device context.
  void DrawItemNow(int32_t index, win::UINT action);

 private:
  bool VariableHeights() const;

  int32_t fixedHeight_ = 0;  // 0 until measured or set
  std::vector<int32_t> heights_;
  int32_t drawnSelection_ = -1;
};

}  // namespace ui
