/*
 * A list box with a check square in front of each row. The checks run parallel to the rows: adding
 * or removing a row does the same to its check, so one index serves both. A press in the left
 * strip toggles the check and notifies the container, while PreDrawItem paints that strip and
 * leaves the rest of the row to DrawItem.
 */
#include "ui/CheckListBox.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Painting.h"

namespace ui {

CheckListBox::CheckListBox(Control& container, std::string name)
    : ListBox(container, std::move(name)) {
  SetWindowStyle(WindowStyle() | win::LBS_OWNERDRAWFIXED);
}

int32_t CheckListBox::GetCheck(int32_t index) const {
  if (index < 0 || index >= ListCount()) ThrowUiError(UiError::InvalidPropertyArrayIndex, Name());
  return checks_[index];
}

void CheckListBox::SetCheck(int32_t index, int32_t check) {
  if (index < 0 || index >= ListCount()) ThrowUiError(UiError::InvalidPropertyArrayIndex, Name());
  if (check != 0 && check != 1) ThrowUiError(UiError::InvalidPropertyValue, Name());
  if (checks_[index] == check) return;
  checks_[index] = check;
  // Only the square is repainted. No notification goes out from here; CLBN_CHKCHANGE is sent for
  // the mouse alone.
  const win::RECT box = CheckBoxRect(ItemRect(index));
  InvalidateRect(hWnd(), &box, false);
}

win::RECT CheckListBox::CheckBoxRect(const win::RECT& item) {
  // Centred in the row's height: with the row's top at 20 and 4 pixels to spare, the square starts
  // at 23. The max keeps a row lower than the square from pushing it above the row.
  const int32_t top = item.top + 1 + std::max(0, (item.bottom - item.top - kCheckBoxSize) / 2);
  return {item.left + 1, top, item.left + 1 + kCheckBoxSize, top + kCheckBoxSize};
}

void CheckListBox::OnLButtonDown(win::UINT flags, win::POINT point) {
  const int32_t index = ItemFromPoint(point);
  if (index >= 0 && point.x < kCheckAreaWidth && !Locked()) {
    SetCheck(index, 1 - checks_[index]);
    NotifyCommand(win::CLBN_CHKCHANGE);
  }
  ListBox::OnLButtonDown(flags, point);
}

void CheckListBox::PreDrawItem(const win::DRAWITEMSTRUCT& item) {
  const auto index = static_cast<int32_t>(item.itemID);
  win::DRAWITEMSTRUCT shifted = item;
  shifted.rcItem.left += kCheckAreaWidth;
  // Without a valid row there is no check to read, and a draw for neither the whole item nor its
  // selection leaves the strip as it is.
  if (index < 0 || index >= ListCount() ||
      !(item.itemAction & (win::ODA_DRAWENTIRE | win::ODA_SELECT))) {
    DrawItem(shifted);
    return;
  }
  const bool highlighted = (item.itemState & win::ODS_SELECTED) && IsUsable();
  const win::RECT area{item.rcItem.left, item.rcItem.top, item.rcItem.left + kCheckAreaWidth,
                       item.rcItem.bottom};
  win::FillRect(item.hDC, area,
                win::GetSysColorBrush(highlighted ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
  const win::RECT box = CheckBoxRect(item.rcItem);
  win::FillRect(item.hDC, box, win::GetSysColorBrush(win::COLOR_WINDOW));
  win::FrameRect(item.hDC, box, win::GetSysColorBrush(win::COLOR_WINDOWTEXT));
  if (checks_[index]) {
    // The tick: down from the left third, then up to the top right, in the text colour.
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 2, win::GetSysColor(win::COLOR_WINDOWTEXT));
    const win::HGDIOBJ old = win::SelectObject(item.hDC, pen);
    win::MoveToEx(item.hDC, box.left + 3, box.top + 6);
    win::LineTo(item.hDC, box.left + 5, box.top + 9);
    win::LineTo(item.hDC, box.right - 3, box.top + 3);
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    win::SelectObject(item.hDC, old);
    win::DeleteObject(pen);
  }
  DrawItem(shifted);
}

void CheckListBox::ItemAdded(int32_t index) {
  // A new row starts unchecked. Its entry is made before the base class runs, so that any drawing
  // set off there finds it.
  checks_.insert(checks_.begin() + index, 0);
  ListBox::ItemAdded(index);
}

void CheckListBox::ItemRemoving(int32_t index) {
  checks_.erase(checks_.begin() + index);
  ListBox::ItemRemoving(index);
}

std::string CheckListBox::ItemMark(int32_t index) const {
  return checks_[index] ? "[x] " : "[ ] ";
}

}  // namespace ui
