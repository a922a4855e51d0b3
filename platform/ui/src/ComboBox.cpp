/*
 * A combo box with an editable field or, in the drop-down list style, one that accepts only the
 * text of a row. SetText and typing change the text and then adjust the selection;
 * SelectionChanged copies a selected row back into the text. Opening the list raises OnDropDown
 * and, for an owner-drawn box, draws every row, using heights that Measure asks for while they are
 * still 0.
 */
#include "ui/ComboBox.h"

#include <algorithm>

#include "OwnerDrawMessages.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Painting.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

namespace {
constexpr int32_t kComboHeight = 315;
}

ComboBox::ComboBox(Control& container, std::string name, int16_t style)
    : ListControl(container, std::move(name)), style_(style) {
  Move(0, 0, 1215, kComboHeight);
}

void ComboBox::GeometryChanged(bool) {
  // The height is fixed, so any other is put back. Without the test, a Move that reports back here
  // would never end.
  if (Height() != kComboHeight) Move(Left(), Top(), Width(), kComboHeight);
}

void ComboBox::SetText(std::string text) {
  int32_t found = FindExact(text);
  if (style_ == vbComboDropDownList) {
    if (found < 0) ThrowUiError(UiError::TextPropertyReadOnly, Name());
    SetListIndex(found);
    return;
  }
  // Compared before the string is moved into text_, as it cannot be relied on afterwards.
  bool changed = text != text_;
  text_ = std::move(text);
  if (found >= 0) {
    SetListIndex(found);
  } else {
    Deselect();
  }
  if (changed) {
    Raise(OnChange);
    NotifyCommand(win::CBN_EDITCHANGE);
  }
}

void ComboBox::SelectionChanged() {
  // Losing the selection leaves the text of an editable box alone, or Deselect would wipe what
  // SetText or typing has just stored. The list style has no text of its own, so its field is
  // emptied.
  if (ListIndex() >= 0) {
    text_ = List(ListIndex());
  } else if (style_ == vbComboDropDownList) {
    text_.clear();
  }
}

void ComboBox::DefaultCharAction(int32_t keyAscii) {
  if (Locked()) return;
  if (style_ == vbComboDropDownList) {
    SelectByInitial(keyAscii);
    return;
  }
  std::string updated = text_;
  if (keyAscii == vbKeyBack) {
    // Counted in code points, so that Backspace takes a whole character: é is two bytes in UTF-8,
    // and cutting one would leave broken text.
    size_t count = win::CodePointCount(updated);
    if (count > 0) updated = win::Left(updated, count - 1);
  } else if (keyAscii >= 32) {
    updated += win::ToUtf8(std::u16string(1, static_cast<char16_t>(keyAscii)));
  } else {
    return;
  }
  text_ = updated;
  // With the row "abc" selected, typing "d" gives "abcd" and no selection. Typing never selects a
  // row, even when the text comes to match one.
  if (ListIndex() >= 0 && List(ListIndex()) != text_) Deselect();
  Raise(OnChange);
  NotifyCommand(win::CBN_EDITCHANGE);
}

void ComboBox::Picked() {
  droppedDown_ = false;
}

void ComboBox::FocusLeft() {
  droppedDown_ = false;
  NotifyCommand(win::CBN_KILLFOCUS);
}

bool ComboBox::UserDropDown() {
  if (!UserFocus()) return false;
  DropDown();
  return true;
}

void ComboBox::DropDown() {
  droppedDown_ = true;
  Raise(OnDropDown);
  if (IsOwnerDrawn()) DrawList();
}

int32_t ComboBox::DroppedWidth() const {
  // The set width is in pixels and counts only when wider than the box: a box of 1215 twips at 15
  // a pixel is 81 wide, so a set width of 60 still gives 81.
  return std::max(droppedWidth_, Width() / win::TwipsPerPixelX());
}

win::LRESULT ComboBox::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::CB_SHOWDROPDOWN:
      // Showing a list that is already open does nothing, so OnDropDown is not raised again.
      if (wParam && !droppedDown_) {
        DropDown();
      } else if (!wParam) {
        droppedDown_ = false;
      }
      return 1;
    case win::CB_GETDROPPEDSTATE:
      return droppedDown_ ? 1 : 0;
    case win::CB_SETDROPPEDWIDTH:
      droppedWidth_ = static_cast<int32_t>(wParam);
      return DroppedWidth();
    case win::CB_GETDROPPEDWIDTH:
      return DroppedWidth();
    default:
      return ListControl::DefaultMessage(message, wParam, lParam);
  }
}

bool ComboBox::IsOwnerDrawn() const {
  return (WindowStyle() & win::CBS_OWNERDRAWFIXED) != 0;
}

int32_t ComboBox::ItemHeight(int32_t index) const {
  // Index -1 is the field; any other index gives the one height shared by all rows. A height of 0
  // is not known yet, and the text line height stands in for it.
  const int32_t height = index == -1 ? fieldHeight_ : itemHeight_;
  return height > 0 ? height : TextLineHeight();
}

void ComboBox::SetItemHeight(int32_t index, int32_t height) {
  if (height <= 0 || height > 255) ThrowUiError(UiError::InvalidPropertyValue, Name());
  (index == -1 ? fieldHeight_ : itemHeight_) = height;
}

void ComboBox::Measure() {
  const auto proposed = static_cast<win::UINT>(TextLineHeight());
  // Only a height still at 0 is asked for, so one set by SetItemHeight stays.
  if (fieldHeight_ == 0) {
    fieldHeight_ =
        static_cast<int32_t>(SendMeasureItem(*this, win::ODT_COMBOBOX, win::kNoItem, proposed, 0));
  }
  if (itemHeight_ == 0) {
    itemHeight_ = static_cast<int32_t>(SendMeasureItem(*this, win::ODT_COMBOBOX, 0, proposed, 0));
  }
}

void ComboBox::ItemAdded(int32_t) {
  if (IsOwnerDrawn()) Measure();
}

void ComboBox::PaintClient(win::HDC dc, const win::RECT& client) {
  // The edge takes three pixels on each side, the drop-down button the scroll bar's width.
  const win::RECT field{client.left + 3, client.top + 3,
                        client.right - 3 - win::GetSystemMetrics(win::SM_CXVSCROLL),
                        client.bottom - 3};
  if (!IsOwnerDrawn()) {
    win::DrawText(dc, text_, field, win::DT_SINGLELINE | win::DT_VCENTER);
    return;
  }
  Measure();
  win::UINT state = win::ODS_COMBOBOXEDIT;
  if (HasFocus()) state |= win::ODS_SELECTED | win::ODS_FOCUS;
  if (!IsUsable()) state |= win::ODS_DISABLED;
  const int32_t selected = ListIndex();
  SendDrawItem(*this, win::ODT_COMBOBOX,
               selected >= 0 ? static_cast<win::UINT>(selected) : win::kNoItem, win::ODA_DRAWENTIRE,
               state, dc, field, selected >= 0 ? static_cast<uint32_t>(ItemData(selected)) : 0);
}

void ComboBox::DrawList() {
  // Must come before the loop, which uses itemHeight_ directly: at a height of 16, row 2 spans 32
  // to 48.
  Measure();
  const win::HDC dc = win::GetDC(hWnd());
  const int32_t width = DroppedWidth();
  for (int32_t i = 0; i < ListCount(); ++i) {
    const win::RECT rect{0, i * itemHeight_, width, (i + 1) * itemHeight_};
    SendDrawItem(*this, win::ODT_COMBOBOX, static_cast<win::UINT>(i), win::ODA_DRAWENTIRE,
                 i == ListIndex() ? win::ODS_SELECTED : 0, dc, rect,
                 static_cast<uint32_t>(ItemData(i)));
  }
  win::ReleaseDC(hWnd(), dc);
}

void ComboBox::Render(WindowTextWriter& out) const {
  out.Text("text", text_);
  if (style_ == vbComboDropDownList) out.Flag("droplist");
  if (Sorted()) out.Flag("sorted");
  if (Locked()) out.Flag("locked");
  RenderItems(out);
}

}  // namespace ui
