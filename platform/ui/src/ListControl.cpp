/*
 * Holds the items, selection and top row that list controls share, and calls hooks that a derived
 * list can use to follow changes. Adding stores the item before ItemAdded runs; removing sends the
 * delete message and runs ItemRemoving while the item is still in place. Code, keys and user picks
 * all select through SetListIndex, which calls SelectionChanged, raises OnClick and then notifies
 * the parent.
 */
#include "ui/ListControl.h"

#include <algorithm>

#include "OwnerDrawMessages.h"
#include "TextOrder.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

std::vector<win::DrawCall> ListControl::DrawnItem(int32_t index, win::UINT state,
                                                  const win::RECT& rect) {
  const win::HDC dc = win::GetDC(hWnd());
  SendDrawItem(*this, OwnerDrawType(), static_cast<win::UINT>(index), win::ODA_DRAWENTIRE, state,
               dc, rect, static_cast<uint32_t>(ItemData(index)));
  // The recorded calls are taken before the device context is released.
  std::vector<win::DrawCall> calls = win::RecordedCalls(dc);
  win::ReleaseDC(hWnd(), dc);
  return calls;
}

ListControl::ListControl(Control& container, std::string name)
    : Control(container, std::move(name)) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

// Kind 5 gives the procedure call error; other kinds, such as 381, give the array index error.
void ListControl::CheckIndex(int32_t index, int errorKind) const {
  if (index >= 0 && index < ListCount()) return;
  ThrowUiError(errorKind == 5 ? UiError::InvalidProcedureCall : UiError::InvalidPropertyArrayIndex,
               Name());
}

void ListControl::AddItem(std::string item, std::optional<int32_t> index) {
  int32_t at;
  if (index) {
    // A given index wins over sorting, and may equal ListCount() to append.
    if (*index < 0 || *index > ListCount()) ThrowUiError(UiError::InvalidProcedureCall, Name());
    at = *index;
  } else if (sorted_) {
    at = static_cast<int32_t>(SortedPlace(items_, item, &Item::text));
  } else {
    at = ListCount();
  }
  items_.insert(items_.begin() + at, Item{std::move(item), 0});
  newIndex_ = at;
  // The same item stays selected: with item 1 selected, an insert at 0 or 1 makes it item 2.
  if (listIndex_ >= at) ++listIndex_;
  ItemAdded(at);
}

void ListControl::Removing(int32_t index) {
  const int32_t data = items_[index].data;
  // A list that isn't owner drawn still sends the message for an item with data, so that the owner
  // can release what the data refers to.
  if (IsOwnerDrawn() || data != 0) {
    // Going through uint32_t stops sign extension: data -1 is sent as 0xFFFFFFFF.
    SendDeleteItem(*this, OwnerDrawType(), static_cast<win::UINT>(index),
                   static_cast<uintptr_t>(static_cast<uint32_t>(data)));
  }
  ItemRemoving(index);
}

void ListControl::RemoveItem(int32_t index) {
  CheckIndex(index, 5);
  Removing(index);
  items_.erase(items_.begin() + index);
  // Losing the selected item calls the hook but raises no click. A selection further down just
  // moves up by one.
  if (listIndex_ == index) {
    listIndex_ = -1;
    SelectionChanged();
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  newIndex_ = -1;
}

void ListControl::Clear() {
  // Going from last to first keeps each index right for a hook that erases its own entry.
  for (int32_t index = ListCount() - 1; index >= 0; --index) Removing(index);
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  topIndex_ = 0;
  SelectionChanged();
}

std::string ListControl::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return {};
  return items_[index].text;
}

void ListControl::SetList(int32_t index, std::string text) {
  CheckIndex(index, 381);
  items_[index].text = std::move(text);
  if (index == listIndex_) SelectionChanged();
}

void ListControl::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) ThrowUiError(UiError::InvalidPropertyValue, Name());
  // Choosing the current item again raises no event; -1 clears the selection.
  if (index == listIndex_) return;
  // Stored before the hook and handlers run, so they read the new selection.
  listIndex_ = index;
  SelectionChanged();
  Raise(OnClick);
  // CBN_SELCHANGE and LBN_SELCHANGE are one code.
  NotifyCommand(win::LBN_SELCHANGE);
}

// Unlike SetListIndex(-1), this runs no hook and raises no event.
void ListControl::Deselect() {
  listIndex_ = -1;
}

int32_t ListControl::ItemData(int32_t index) const {
  CheckIndex(index, 381);
  return items_[index].data;
}

void ListControl::SetItemData(int32_t index, int32_t data) {
  CheckIndex(index, 381);
  items_[index].data = data;
}

void ListControl::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!sorted_) return;
  std::string selected = listIndex_ >= 0 ? items_[listIndex_].text : std::string();
  SortByText(items_, &Item::text);
  if (listIndex_ >= 0) listIndex_ = FindExact(selected);
}

void ListControl::SetTopIndex(int32_t index) {
  // The max lets 0 through for an empty list.
  if (index < 0 || index >= std::max(1, ListCount())) {
    ThrowUiError(UiError::InvalidPropertyValue, Name());
  }
  topIndex_ = index;
}

int32_t ListControl::TextLineHeight() const {
  // TextHeight gives twips, which the division turns into pixels; the result is at least 1.
  return std::max(1, TextHeight("Ag") / win::TwipsPerPixelY());
}

int32_t ListControl::FindExact(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (win::EqualsNoCase(items_[i].text, text)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool ListControl::UserSelect(int32_t index) {
  if (!UserFocus()) return false;
  // A locked list returns true without changing. Otherwise Picked runs even if the same item is
  // chosen again.
  if (locked_) return true;
  SetListIndex(index);
  Picked();
  return true;
}

void ListControl::DefaultKeyAction(int16_t keyCode, int16_t) {
  if (locked_ || items_.empty()) return;
  // With nothing selected, Down gives -1 + 1 = 0 and Up is raised from -2 to 0, so both pick the
  // first item.
  if (keyCode == vbKeyDown) SetListIndex(std::min(ListCount() - 1, listIndex_ + 1));
  if (keyCode == vbKeyUp) SetListIndex(std::max(0, listIndex_ - 1));
  if (keyCode == vbKeyHome) SetListIndex(0);
  if (keyCode == vbKeyEnd) SetListIndex(ListCount() - 1);
}

void ListControl::SelectByInitial(int32_t keyAscii) {
  if (locked_ || items_.empty() || keyAscii < 32) return;
  std::string typed = win::ToUtf8(std::u16string(1, static_cast<char16_t>(keyAscii)));
  int32_t count = ListCount();
  for (int32_t step = 1; step <= count; ++step) {
    // The search starts after the selection, wraps round and tries the selected item last. With 3
    // items and item 2 selected, it tries 0, 1 and 2, so typing a letter again steps through its
    // matches.
    int32_t candidate = (listIndex_ + step + count) % count;
    if (win::EqualsNoCase(win::Left(items_[candidate].text, 1), typed)) {
      SetListIndex(candidate);
      return;
    }
  }
}

void ListControl::RenderItems(WindowTextWriter& out) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    std::string line = static_cast<int32_t>(i) == listIndex_ ? "> " : "  ";
    line += ItemMark(static_cast<int32_t>(i));
    line += WindowTextWriter::Quote(items_[i].text);
    if (items_[i].data != 0) line += " data=" + std::to_string(items_[i].data);
    out.Item(line);
  }
}

}  // namespace ui
