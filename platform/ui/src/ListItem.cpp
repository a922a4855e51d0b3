/*
 * Answers for one row's selection, cell texts and position by asking the list view that owns it.
 * The item's own text fills column 1, so sub item n belongs to column n + 1 and the highest valid
 * index is one below the column count.
 */
#include "ui/ListItem.h"

#include "ui/Errors.h"
#include "ui/ListView.h"

namespace ui {

bool ListItem::Selected() const {
  return owner_->SelectedItem() == this;
}

void ListItem::SetSelected(bool selected) {
  if (selected) {
    owner_->SetSelectedItem(this);
  } else if (Selected()) {
    owner_->SetSelectedItem(nullptr);
  }
}

void ListItem::CheckSubItemIndex(int32_t index) const {
  if (index < 1 || index >= owner_->Columns().Count()) {
    ThrowUiError(UiError::InvalidPropertyValue, "ListItem");
  }
}

std::string ListItem::SubItems(int32_t index) const {
  CheckSubItemIndex(index);
  // A cell not yet filled reads as empty.
  return index <= subItems_.Count() ? subItems_.Item(index).Text() : std::string();
}

// Adds empty cells up to the index first: with one cell held, setting cell 3 adds two and writes
// the last.
void ListItem::SetSubItems(int32_t index, std::string text) {
  CheckSubItemIndex(index);
  while (subItems_.Count() < index) AddSubItem(0, {}, {});
  subItems_.Item(index).SetText(std::move(text));
}

ListSubItem& ListItem::AddSubItem(int32_t index, std::string key, std::string text) {
  return subItems_.Insert(index, std::move(key), std::make_unique<ListSubItem>(std::move(text)));
}

int32_t ListItem::Left() const {
  return owner_->Columns().Empty() ? 0 : owner_->Columns().Item(1).Left();
}

int32_t ListItem::Top() const {
  // Index() counts from 1 and TopIndex() from 0: item 4 with top index 2 lies one row below the
  // first shown.
  return ListView::kHeaderHeight + (Index() - 1 - owner_->TopIndex()) * ListView::kRowHeight;
}

int32_t ListItem::Width() const {
  return owner_->Columns().Empty() ? owner_->Width() : owner_->Columns().Item(1).Width();
}

int32_t ListItem::Height() const {
  return ListView::kRowHeight;
}

void ListItem::EnsureVisible() {
  int32_t row = Index() - 1;
  if (row < owner_->TopIndex()) {
    owner_->SetTopIndex(row);
  } else if (row >= owner_->TopIndex() + owner_->VisibleRows()) {
    // Scrolls just far enough to show the row last: row 12 with 5 visible rows gives top index 8.
    owner_->SetTopIndex(row - owner_->VisibleRows() + 1);
  }
}

}  // namespace ui
