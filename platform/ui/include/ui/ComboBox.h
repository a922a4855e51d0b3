// ComboBox: a list with an edit field (vbComboDropDown, editable) or without (vbComboDropDownList,
// the text is the selected item's). Its height is fixed by its font. Setting Text selects the
// item equal to it (ignoring case); a drop-down list refuses a text it does not hold (error
// 383). Text typed into an editable combo raises Change.
//
// Owner drawing (CBS_OWNERDRAWFIXED among the window styles): the owner draws the selection
// field (WM_DRAWITEM with ODS_COMBOBOXEDIT and the selected item, or no item) when the combo
// paints, and every item of the list when the user drops it down. Heights in pixels, of the
// field (index -1) and of the list's items, are asked of the owner (WM_MEASUREITEM for item -1
// and item 0) when first needed, unless set. A combo that is not owner-drawn paints its text.
#pragma once

#include <functional>
#include <string>

#include "ui/Constants.h"
#include "ui/ListControl.h"

namespace ui {

class ComboBox : public ListControl {
 public:
  ComboBox(Control& container, std::string name, int16_t style = vbComboDropDown);

  std::string_view ClassName() const override { return "ComboBox"; }

  int16_t Style() const { return style_; }
  void SetStyle(int16_t style) { style_ = style; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  std::function<void()> OnChange;
  std::function<void()> OnDropDown;

  // The user opens the list.
  bool UserDropDown();

  // Whether the list is open: by the user, or by CB_SHOWDROPDOWN; it closes as the user picks
  // an item or the combo loses the focus.
  bool DroppedDown() const { return droppedDown_; }
  // The list's width in pixels: the least one CB_SETDROPPEDWIDTH gave, else the combo's.
  int32_t DroppedWidth() const;

  bool IsOwnerDrawn() const override;
  // The selection field's height (index -1) or the items' height (any other index).
  int32_t ItemHeight(int32_t index) const;
  void SetItemHeight(int32_t index, int32_t height);

  void Render(WindowTextWriter& out) const override;

 protected:
  win::UINT OwnerDrawType() const override { return win::ODT_COMBOBOX; }
  void ItemAdded(int32_t index) override;
  void PaintClient(win::HDC dc, const win::RECT& client) override;
  void SelectionChanged() override;
  void Picked() override;
  void DefaultCharAction(int32_t keyAscii) override;
  // Tells the container, as CBN_KILLFOCUS.
  void FocusLeft() override;
  void GeometryChanged(bool sized) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  // Asks the owner for the heights not yet known.
  void Measure();
  // Draws the dropped-down list's items.
  void DrawList();
  void DropDown();

  int16_t style_;
  std::string text_;
  int32_t fieldHeight_ = 0;  // 0 until measured or set
  int32_t itemHeight_ = 0;
  bool droppedDown_ = false;
  int32_t droppedWidth_ = 0;  // pixels; 0 until set
};

}  // namespace ui
