/*
 * Runs a list view with columns, keyed items, one selection, sorting, label editing and scrolling.
 * The User methods act for a person: they return false if input isn't possible, and otherwise
 * change state, raise events or notify the parent. Items count from 1 in the collections but from
 * 0 in notifications. Adding and removing items go through ItemInserted and ItemRemoved, which
 * tell the parent. Window messages work on the same fields as the methods, so both see one state.
 */
#include "ui/ListView.h"

#include <algorithm>

#include "TextOrder.h"
#include "ui/Constants.h"
#include "ui/EventDispatch.h"
#include "ui/ImageList.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

namespace {

// Room around a column's text, and the width of a check box or small icon with the room a
// display leaves around it, in pixels.
constexpr int32_t kTextPaddingPixels = 12;
constexpr int32_t kGlyphPixels = 20;

// Column 1 is the item's own text, so column 3 reads sub item 2.
std::string ColumnText(const ListItem& item, int32_t column) {
  return column == 1 ? item.Text() : item.SubItems(column - 1);
}

}  // namespace

ListItem& ListItems::Add(int32_t index, std::string key, std::string text, std::string icon,
                         std::string smallIcon) {
  ListItem& item = Insert(index, std::move(key), std::make_unique<ListItem>(*owner_, text));
  item.SetIcon(std::move(icon));
  item.SetSmallIcon(std::move(smallIcon));
  // Sorting comes before the notification, so the parent is told the row where the item ends up.
  if (owner_->Sorted()) owner_->Sort();
  owner_->ItemInserted(item);
  return item;
}

void ListItems::Remove(int32_t index) {
  // Reported while the item still exists, because the notification carries its row and data.
  owner_->ItemRemoved(Item(index));
  KeyedList::Remove(index);
}

void ListItems::Clear() {
  // All items are reported before any goes, so each is sent with the row it had when the clearing
  // began.
  for (const auto& item : *this) owner_->ItemRemoved(*item);
  KeyedList::Clear();
  owner_->topIndex_ = 0;
}

ListView::ListView(Control& container, std::string name)
    : Control(container, name), columns_(*this, name), items_(*this, name) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  Move(0, 0, 3000, 2000);
}

void ListView::NotifyItem(win::UINT code, const ListItem& item) {
  win::NMLISTVIEW note;
  note.hdr.code = code;
  note.iItem = item.Index() - 1;
  note.lParam = item.Data();
  NotifyContainer(note.hdr);
}

void ListView::ItemInserted(const ListItem& item) {
  NotifyItem(win::LVN_INSERTITEM, item);
}

void ListView::ItemRemoved(const ListItem& item) {
  NotifyItem(win::LVN_DELETEITEM, item);
  // These pointers don't own the item and would dangle once it is gone.
  if (selected_ == &item) selected_ = nullptr;
  if (labelEditItem_ == &item) labelEditItem_ = nullptr;
}

// Turning sorting off keeps the present order.
void ListView::SetSorted(bool value) {
  sorted_ = value;
  if (sorted_) Sort();
}

void ListView::SetSortKey(int16_t key) {
  sortKey_ = key;
  if (sorted_) Sort();
}

void ListView::SetSortOrder(int16_t order) {
  sortOrder_ = order;
  if (sorted_) Sort();
}

void ListView::Sort() {
  auto keyOf = [this](const ListItem& item) {
    if (sortKey_ == 0) return item.Text();
    // Key 0 is the item's text and key n is sub item n. A key past the last column compares as
    // empty text, since SubItems would throw there.
    return sortKey_ < columns_.Count() ? item.SubItems(sortKey_) : std::string();
  };
  items_.StableSort(ByText(keyOf, sortOrder_ != 0));
}

// where picks what is searched: 0 the text, 1 the sub items, 2 the tag. match 0 wants the whole
// text, other values its beginning, and case is ignored. The search includes start, runs to the
// end without wrapping, and returns null if nothing fits.
ListItem* ListView::FindItem(std::string_view text, int16_t where, const ListItem* start,
                             int16_t match) const {
  auto matches = [&](const std::string& candidate) {
    if (match == 0) return win::EqualsNoCase(candidate, text);
    // Only as many leading characters as the text has are compared: "map" takes 3 and finds
    // "Maple".
    return win::EqualsNoCase(win::Left(candidate, win::CodePointCount(text)), text);
  };
  int32_t from = start ? start->Index() : 1;
  for (int32_t i = from; i <= items_.Count(); ++i) {
    ListItem& item = items_.Item(i);
    if (where == 0 && matches(item.Text())) return &item;
    if (where == 2 && matches(item.Tag())) return &item;
    if (where == 1) {
      for (int32_t sub = 1; sub < columns_.Count(); ++sub) {
        if (matches(item.SubItems(sub))) return &item;
      }
    }
  }
  return nullptr;
}

int32_t ListView::VisibleRows() const {
  int32_t client = Height() - 2 * kBorder - kHeaderHeight;
  if (HorizontalScrollBar()) client -= kScrollBarSize;
  // The division drops a partly shown row, and a list too low for its header has 0 rows.
  return std::max(0, client / kRowHeight);
}

int32_t ListView::ColumnsWidth() const {
  int32_t total = 0;
  for (const auto& column : columns_) total += column->Width();
  return total;
}

bool ListView::HorizontalScrollBar() const {
  // Judged without the vertical bar's width. VerticalScrollBar depends on VisibleRows, which asks
  // this method, so using it here would recurse without end.
  return ColumnsWidth() > Width() - 2 * kBorder;
}

bool ListView::VerticalScrollBar() const {
  return items_.Count() > VisibleRows();
}

void ListView::SetTopIndex(int32_t index) {
  // The last page stays full: 10 items with 4 visible rows give last = 6, so a request for 8 ends
  // at 6. If all items fit, the top stays 0.
  int32_t last = std::max(0, items_.Count() - VisibleRows());
  topIndex_ = std::clamp(index, 0, last);
}

ListItem* ListView::HitTest(int32_t x, int32_t y) const {
  if (x < 0 || x >= Width() || y < kHeaderHeight) return nullptr;
  int32_t row = topIndex_ + (y - kHeaderHeight) / kRowHeight;
  // Empty space under the last item and a partly shown row at the bottom hit nothing.
  if (row >= items_.Count() || row - topIndex_ >= VisibleRows()) return nullptr;
  return &items_.Item(row + 1);
}

// With nothing selected, this leaves no label marked for editing.
void ListView::StartLabelEdit() {
  labelEditItem_ = selected_;
}

int32_t ListView::CallbackImage(const ListItem& item) {
  win::NMLVDISPINFO info;
  info.hdr.code = win::LVN_GETDISPINFO;
  info.item.mask = win::LVIF_IMAGE;
  info.item.iItem = item.Index() - 1;
  info.item.iImage = win::I_IMAGECALLBACK;
  info.item.lParam = item.Data();
  NotifyContainer(info.hdr);
  // I_IMAGECALLBACK itself comes back if the parent fills in no image.
  return info.item.iImage;
}

void ListView::AutosizeColumn(int32_t column, bool useHeader) {
  ColumnHeader& header = columns_.Item(column);
  int32_t widest = useHeader ? TextWidth(header.Text()) : 0;
  for (const auto& item : items_) {
    widest = std::max(widest, TextWidth(ColumnText(*item, column)));
  }
  int32_t extra = kTextPaddingPixels;
  // Check boxes and small icons take room in the first column only.
  if (column == 1 && smallIcons_) extra += kGlyphPixels;
  if (column == 1 && checkboxes_) extra += kGlyphPixels;
  // Padding is in pixels but widths are in twips: at 15 twips per pixel, text 600 wide in a plain
  // column gives 600 + 12 * 15 = 780.
  int32_t width = widest + extra * win::TwipsPerPixelX();
  // With its header's text, the last column also fills the rest of the list's width.
  if (useHeader && column == columns_.Count()) {
    const int32_t client = Width() - 2 * kBorder - (VerticalScrollBar() ? kScrollBarSize : 0);
    // ColumnsWidth() still includes this column's old width, so that is taken out to get the width
    // of the others. With a client width of 3000 and columns of 1000 and 500, the last one becomes
    // at least 2000.
    width = std::max(width, client - (ColumnsWidth() - header.Width()));
  }
  header.SetWidth(width);
}

bool ListView::UserClickItem(ListItem& item) {
  if (!UserFocus()) return false;
  // Set before the events, so that their handlers find the item selected.
  selected_ = &item;
  Raise(OnItemClick, item);
  Raise(OnClick);
  // The click's button comes up: the list lets the mouse capture go.
  NotifyContainer(win::NM_CLICK);
  NotifyContainer(win::NM_RELEASEDCAPTURE);
  return true;
}

bool ListView::UserDblClickItem(ListItem& item) {
  // A double click first goes through a whole click, with its events and notifications.
  if (!UserClickItem(item)) return false;
  Raise(OnDblClick);
  NotifyContainer(win::NM_DBLCLK);
  return true;
}

bool ListView::UserCheckItem(ListItem& item) {
  if (!UserFocus() || !checkboxes_) return false;
  // Flipped before the event, so handlers read the new state.
  item.SetChecked(!item.Checked());
  Raise(OnItemCheck, item);
  return true;
}

// Raises the event only; sorting by the column is left to its handler.
bool ListView::UserClickColumn(ColumnHeader& column) {
  if (!AcceptsInput()) return false;
  Raise(OnColumnClick, column);
  return true;
}

bool ListView::CanUserEditLabel(const ListItem& item) {
  if (!UserFocus()) return false;
  // With labelEdit_ 0 any item may be edited, otherwise only the one that StartLabelEdit marked.
  return labelEdit_ == 0 || labelEditItem_ == &item;
}

// A null text tells the parent that the edit was cancelled. pszText points into the caller's
// string, so it holds only for the length of the call.
win::LRESULT ListView::EndLabelEdit(const ListItem& item, const std::string* text) {
  labelEditItem_ = nullptr;
  win::NMLVDISPINFO info;
  info.hdr.code = win::LVN_ENDLABELEDIT;
  info.item.mask = text ? win::LVIF_TEXT : 0;
  info.item.iItem = item.Index() - 1;
  info.item.pszText = text ? text->c_str() : nullptr;
  info.item.lParam = item.Data();
  return NotifyContainer(info.hdr);
}

// Returns true once editing was allowed, even if a handler or the parent then turns the text down.
// The label changes only after both events and the parent have let it through.
bool ListView::UserEditLabel(ListItem& item, std::string text) {
  if (!CanUserEditLabel(item)) return false;
  labelEditItem_ = nullptr;
  int16_t cancel = 0;
  Raise(OnBeforeLabelEdit, cancel);
  if (cancel != 0) return true;
  Raise(OnAfterLabelEdit, cancel, text);
  if (cancel != 0) return true;
  // A window's list takes the label only when its parent accepts it.
  if (ControlId() != 0 && EndLabelEdit(item, &text) == 0) return true;
  item.SetText(std::move(text));
  return true;
}

bool ListView::UserCancelLabelEdit(ListItem& item) {
  if (!CanUserEditLabel(item)) return false;
  EndLabelEdit(item, nullptr);
  return true;
}

void ListView::KeyWentDown(int16_t keyCode, int16_t) {
  win::NMLVKEYDOWN note;
  note.hdr.code = win::LVN_KEYDOWN;
  note.wVKey = static_cast<win::WORD>(keyCode);
  NotifyContainer(note.hdr);
  // The arrows, Home and End then move the selection, as the list's own keys do.
  const int32_t count = items_.Count();
  // While a label is marked for editing, keys don't move the selection; the parent has still been
  // told of them.
  if (count == 0 || labelEditItem_) return;
  // 0 stands for no selection, so Down gives 1 and Up is raised from -1 to 1.
  const int32_t current = selected_ ? selected_->Index() : 0;
  int32_t next = current;
  if (keyCode == vbKeyUp) next = std::max(1, current - 1);
  if (keyCode == vbKeyDown) next = std::min(count, current + 1);
  if (keyCode == vbKeyHome) next = 1;
  if (keyCode == vbKeyEnd) next = count;
  // Assigned directly, so moving by key raises no click event here.
  if (next != current && next >= 1) selected_ = &items_.Item(next);
}

bool ListView::UserScroll(int32_t topIndex) {
  if (!AcceptsInput()) return false;
  // The message has only 16 bits for the position, so the full value goes through this field:
  // 70000 would arrive as 4464. It must be set before the message is handled.
  trackPosition_ = topIndex;
  HandleMessage(win::WM_VSCROLL,
                win::MAKEWPARAM(win::SB_THUMBPOSITION, static_cast<win::WORD>(topIndex)), 0);
  return true;
}

bool ListView::UserScrollHorizontal(int32_t left) {
  if (!AcceptsInput()) return false;
  trackPosition_ = left;
  HandleMessage(win::WM_HSCROLL,
                win::MAKEWPARAM(win::SB_THUMBPOSITION, static_cast<win::WORD>(left)), 0);
  return true;
}

win::DWORD ListView::ExtendedStyle() const {
  return (gridLines_ ? win::LVS_EX_GRIDLINES : 0) | (checkboxes_ ? win::LVS_EX_CHECKBOXES : 0) |
         (allowColumnReorder_ ? win::LVS_EX_HEADERDRAGDROP : 0) |
         (fullRowSelect_ ? win::LVS_EX_FULLROWSELECT : 0);
}

win::HIMAGELIST ListView::ImageListHandle(win::WPARAM which) const {
  return which == win::LVSIL_NORMAL ? normalImages_ : which == win::LVSIL_SMALL ? smallImages_ : 0;
}

win::HIMAGELIST ListView::ShownImageListHandle() const {
  // View 0 shows the normal images, and the other views show the small ones.
  return ImageListHandle(view_ == 0 ? win::LVSIL_NORMAL : win::LVSIL_SMALL);
}

win::LRESULT ListView::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::LVM_GETIMAGELIST) return ImageListHandle(wParam);
  if (message == win::LVM_SETIMAGELIST &&
      (wParam == win::LVSIL_NORMAL || wParam == win::LVSIL_SMALL)) {
    // The reference lets one path swap either handle and return the previous one.
    win::HIMAGELIST& held = wParam == win::LVSIL_NORMAL ? normalImages_ : smallImages_;
    const win::HIMAGELIST before = held;
    held = static_cast<win::HIMAGELIST>(lParam);
    return before;
  }
  if (message == win::LVM_GETEXTENDEDLISTVIEWSTYLE) return ExtendedStyle();
  if (message == win::LVM_SETEXTENDEDLISTVIEWSTYLE) {
    const win::DWORD before = ExtendedStyle();
    // A mask of 0 means that all styles are replaced.
    const win::DWORD mask = wParam ? static_cast<win::DWORD>(wParam) : ~win::DWORD{0};
    // Bits outside the mask keep their value: with check boxes on, setting grid lines through a
    // grid line mask leaves both on.
    const win::DWORD after = (before & ~mask) | (static_cast<win::DWORD>(lParam) & mask);
    gridLines_ = after & win::LVS_EX_GRIDLINES;
    checkboxes_ = after & win::LVS_EX_CHECKBOXES;
    allowColumnReorder_ = after & win::LVS_EX_HEADERDRAGDROP;
    fullRowSelect_ = after & win::LVS_EX_FULLROWSELECT;
    return before;
  }
  const bool vertical = message == win::WM_VSCROLL;
  // Only a scroll to a thumb position is handled here; other scroll codes go to the base class.
  if ((!vertical && message != win::WM_HSCROLL) || win::LOWORD(wParam) != win::SB_THUMBPOSITION)
    return Control::DefaultMessage(message, wParam, lParam);
  if (vertical) {
    SetTopIndex(trackPosition_);
  } else {
    const int32_t client = Width() - 2 * kBorder - (VerticalScrollBar() ? kScrollBarSize : 0);
    // The furthest scroll brings the last column's right edge into view: columns of 5000 in a
    // client width of 3000 allow 0 to 2000. If they fit, the position is 0.
    scrollLeft_ = std::clamp(trackPosition_, 0, std::max(0, ColumnsWidth() - client));
  }
  Raise(OnScroll, vertical);
  return 0;
}

void ListView::Render(WindowTextWriter& out) const {
  if (view_ != 3) out.Value("view", view_);
  if (topIndex_ != 0) out.Value("top", topIndex_);
  if (scrollLeft_ != 0) out.Value("left", scrollLeft_);
  if (VerticalScrollBar()) out.Flag("vscroll");
  if (HorizontalScrollBar()) out.Flag("hscroll");
  if (!columns_.Empty()) {
    std::string line = "columns:";
    for (const auto& column : columns_) {
      line += ' ' + WindowTextWriter::Quote(column->Text()) + '(' +
              std::to_string(column->Width()) + ')';
    }
    out.Item(line);
  }
  // Drawing the rows in view asks the parent for their callback images, as painting does.
  auto& drawing = const_cast<ListView&>(*this);
  const int32_t firstShown = topIndex_ + 1;
  // Numbered from 1 like Index(): top index 2 with 4 visible rows covers items 3 to 6.
  const int32_t lastShown = topIndex_ + VisibleRows();
  for (const auto& item : items_) {
    std::string line = item.get() == selected_ ? "> " : "  ";
    if (checkboxes_) line += item->Checked() ? "[x] " : "[ ] ";
    line += WindowTextWriter::Quote(item->Text());
    for (int32_t sub = 1; sub < columns_.Count(); ++sub) {
      line += " | " + WindowTextWriter::Quote(item->SubItems(sub));
      // An item may hold fewer cells than there are columns, so the count is checked before the
      // cell is fetched.
      if (sub <= item->ListSubItems().Count() && item->ListSubItems().Item(sub).Bold()) {
        line += "{b}";
      }
    }
    if (!item->Key().empty()) line += " key=" + item->Key();
    if (!item->SmallIcon().empty()) line += " icon=" + item->SmallIcon();
    if (item->ImageCallback() && item->Index() >= firstShown && item->Index() <= lastShown)
      line += " image=" + std::to_string(drawing.CallbackImage(*item));
    out.Item(line);
  }
}

}  // namespace ui
