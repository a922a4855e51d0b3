/*
 * Draws and selects the rows of a single-choice list, either as plain text or by asking the owner
 * to measure and draw them. The base class holds the items and calls ItemAdded, ItemRemoving and
 * SelectionChanged as they change; these keep the row heights and the last drawn selection in
 * step. Row rectangles and hit tests both start at the top row and add up item heights.
 */
#include "ui/ListBox.h"

#include <algorithm>

#include "OwnerDrawMessages.h"
#include "ui/Errors.h"
#include "ui/Painting.h"
#include "ui/WindowTextWriter.h"

namespace ui {

ListBox::ListBox(Control& container, std::string name) : ListControl(container, std::move(name)) {
  Move(0, 0, 1215, 1035);
}

bool ListBox::Selected(int32_t index) const {
  if (index < 0 || index >= ListCount()) {
    ThrowUiError(UiError::InvalidPropertyArrayIndex, Name());
  }
  return index == ListIndex();
}

void ListBox::SetSelected(int32_t index, bool selected) {
  // Selected checks the index, so a bad one throws before anything changes. Deselecting a row that
  // isn't selected does nothing.
  if (Selected(index) == selected) return;
  SetListIndex(selected ? index : -1);
}

int32_t ListBox::SelCount() const {
  return ListIndex() >= 0 ? 1 : 0;
}

bool ListBox::IsOwnerDrawn() const {
  return (WindowStyle() & (win::LBS_OWNERDRAWFIXED | win::LBS_OWNERDRAWVARIABLE)) != 0;
}

bool ListBox::VariableHeights() const {
  return (WindowStyle() & win::LBS_OWNERDRAWVARIABLE) != 0;
}

int32_t ListBox::ItemHeight(int32_t index) const {
  // Only the variable style uses a height per row; otherwise one height serves, and the text line
  // height stands in until it is set.
  if (VariableHeights() && index >= 0 && index < static_cast<int32_t>(heights_.size()))
    return heights_[index];
  return fixedHeight_ > 0 ? fixedHeight_ : TextLineHeight();
}

void ListBox::SetItemHeight(int32_t index, int32_t height) {
  if (height <= 0 || height > 255) ThrowUiError(UiError::InvalidPropertyValue, Name());
  if (VariableHeights()) {
    if (index < 0 || index >= ListCount()) ThrowUiError(UiError::InvalidProcedureCall, Name());
    heights_[index] = height;
  } else {
    fixedHeight_ = height;
  }
  InvalidateRect(hWnd(), nullptr, true);
}

win::RECT ListBox::ItemRect(int32_t index) const {
  if (index < 0 || index >= ListCount()) return {};
  int32_t top = 0;
  // At most one of the two loops runs. With rows of 20 and top row 3, row 5 starts at 40 and row
  // 1, above the view, at -40.
  for (int32_t i = TopIndex(); i < index; ++i) top += ItemHeight(i);
  for (int32_t i = index; i < TopIndex(); ++i) top -= ItemHeight(i);
  return {0, top, GetClientRect(hWnd()).right, top + ItemHeight(index)};
}

int32_t ListBox::ItemFromPoint(win::POINT point) const {
  const win::RECT client = GetClientRect(hWnd());
  if (point.x < 0 || point.x >= client.right || point.y < 0 || point.y >= client.bottom) return -1;
  int32_t top = 0;
  for (int32_t i = TopIndex(); i < ListCount(); ++i) {
    // After the addition, top is the lower edge of row i. With rows of 20 and top row 0, y 19 hits
    // row 0 and y 20 hits row 1.
    top += ItemHeight(i);
    if (point.y < top) return i;
  }
  return -1;
}

// Runs once the base class holds the new item. The variable style measures each new row; the fixed
// style measures only while no height is set.
void ListBox::ItemAdded(int32_t index) {
  int32_t height = 0;
  if (IsOwnerDrawn() && VariableHeights()) {
    height =
        static_cast<int32_t>(SendMeasureItem(*this, win::ODT_LISTBOX, static_cast<win::UINT>(index),
                                             static_cast<win::UINT>(TextLineHeight()), 0));
  } else if (IsOwnerDrawn() && fixedHeight_ == 0) {
    fixedHeight_ = static_cast<int32_t>(
        SendMeasureItem(*this, win::ODT_LISTBOX, 0, static_cast<win::UINT>(TextLineHeight()), 0));
  }
  // An entry goes in whatever the style, so that heights_ and the items share their indexes.
  heights_.insert(heights_.begin() + index, height);
  // A row added at or before the drawn selection pushes it down: selection 2 becomes 3 after an
  // insert at 2.
  if (drawnSelection_ >= index) ++drawnSelection_;
  if (IsOwnerDrawn()) InvalidateRect(hWnd(), nullptr, true);
}

// Runs before the base class erases the item. Clear goes from the last row to the first, so each
// index still fits heights_ here.
void ListBox::ItemRemoving(int32_t index) {
  heights_.erase(heights_.begin() + index);
  if (drawnSelection_ == index) {
    drawnSelection_ = -1;
  } else if (drawnSelection_ > index) {
    --drawnSelection_;
  }
  if (IsOwnerDrawn()) InvalidateRect(hWnd(), nullptr, true);
}

win::UINT ListBox::ItemState(int32_t index) const {
  win::UINT state = index == ListIndex() ? win::ODS_SELECTED : 0;
  if (!IsUsable()) state |= win::ODS_DISABLED;
  return state;
}

void ListBox::DrawItemNow(int32_t index, win::UINT action) {
  const win::RECT rect = ItemRect(index);
  // Rows wholly above or below the client area send no draw message.
  if (rect.bottom <= 0 || rect.top >= GetClientRect(hWnd()).bottom) return;
  const win::HDC dc = win::GetDC(hWnd());
  SendDrawItem(*this, win::ODT_LISTBOX, static_cast<win::UINT>(index), action, ItemState(index), dc,
               rect, static_cast<uint32_t>(ItemData(index)));
  win::ReleaseDC(hWnd(), dc);
}

void ListBox::SelectionChanged() {
  const int32_t before = drawnSelection_;
  // Updated even when nothing is drawn, so the next change starts from the right row.
  drawnSelection_ = ListIndex();
  if (!IsOwnerDrawn() || !IsShown() || before == drawnSelection_) return;
  // ListIndex() has already moved, so ItemState reports the old row as no longer selected.
  if (before >= 0) DrawItemNow(before, win::ODA_SELECT);
  if (drawnSelection_ >= 0) DrawItemNow(drawnSelection_, win::ODA_SELECT);
}

void ListBox::PaintClient(win::HDC dc, const win::RECT& client) {
  for (int32_t i = TopIndex(); i < ListCount(); ++i) {
    win::RECT rect = ItemRect(i);
    rect = {rect.left + client.left, rect.top + client.top, rect.right + client.left,
            rect.bottom + client.top};
    // Rows run downwards, so the first one past the bottom ends the painting.
    if (rect.top >= client.bottom) break;
    if (IsOwnerDrawn()) {
      SendDrawItem(*this, win::ODT_LISTBOX, static_cast<win::UINT>(i), win::ODA_DRAWENTIRE,
                   ItemState(i), dc, rect, static_cast<uint32_t>(ItemData(i)));
    } else {
      win::DrawText(dc, List(i), rect, win::DT_SINGLELINE | win::DT_VCENTER);
    }
  }
}

int ListBox::VKeyToItem(win::UINT, win::UINT) {
  return -1;
}

bool ListBox::KeyDownTaken(int16_t keyCode) {
  if (!(WindowStyle() & win::LBS_WANTKEYBOARDINPUT) || !Container()) return false;
  // With nothing selected, the caret is reported as row 0.
  const auto caret = static_cast<win::WORD>(std::max(0, ListIndex()));
  const win::LRESULT answer = Container()->HandleMessage(
      win::WM_VKEYTOITEM, win::MAKEWPARAM(static_cast<win::WORD>(keyCode), caret), hWnd());
  // In answer to WM_VKEYTOITEM, -2 means the parent has dealt with the key, -1 asks for the
  // default action, and 0 or more names the row to select.
  if (answer == -2) return true;
  if (answer < 0 || answer >= ListCount()) return false;
  // A locked list keeps its selection, but the key still counts as taken.
  if (!Locked()) SetListIndex(static_cast<int32_t>(answer));
  return true;
}

void ListBox::OnLButtonDown(win::UINT, win::POINT point) {
  const int32_t index = ItemFromPoint(point);
  // A click below the last row gives -1 and leaves the selection alone.
  if (index >= 0 && !Locked()) SetListIndex(index);
}

win::LRESULT ListBox::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_LBUTTONDOWN) {
    // Each half of lParam is a signed 16-bit coordinate: 0xFFFF must read as -1, not 65535.
    OnLButtonDown(static_cast<win::UINT>(wParam),
                  {static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(lParam))),
                   static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(lParam)))});
    return 0;
  }
  return ListControl::DefaultMessage(message, wParam, lParam);
}

void ListBox::Render(WindowTextWriter& out) const {
  if (Sorted()) out.Flag("sorted");
  if (Locked()) out.Flag("locked");
  RenderItems(out);
}

}  // namespace ui
