/*
 * Holds a column's width and finds its left edge by adding the widths of the columns at lower
 * positions, whatever their order in the list.
 */
#include "ui/ColumnHeader.h"

#include "ui/Errors.h"
#include "ui/ListView.h"

namespace ui {

void ColumnHeader::SetWidth(int32_t width) {
  if (width < 0) ThrowUiError(UiError::InvalidPropertyValue, "ColumnHeader");
  width_ = width;
}

int32_t ColumnHeader::Left() const {
  int32_t left = 0;
  for (const auto& column : owner_->Columns()) {
    if (column->Position() < Position()) left += column->Width();
  }
  return left;
}

}  // namespace ui
