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
  size_t at = static_cast<size_t>(index - 1);
  return at < subItems_.size() ? subItems_[at] : std::string();
}

void ListItem::SetSubItems(int32_t index, std::string text) {
  CheckSubItemIndex(index);
  size_t at = static_cast<size_t>(index - 1);
  if (subItems_.size() <= at) subItems_.resize(at + 1);
  subItems_[at] = std::move(text);
}

int32_t ListItem::Left() const {
  return owner_->Columns().Empty() ? 0 : owner_->Columns().Item(1).Left();
}

int32_t ListItem::Top() const {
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
    owner_->SetTopIndex(row - owner_->VisibleRows() + 1);
  }
}

}  // namespace ui
