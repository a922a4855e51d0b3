#include "ui/ListBox.h"

#include "ui/Errors.h"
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
  if (Selected(index) == selected) return;
  SetListIndex(selected ? index : -1);
}

int32_t ListBox::SelCount() const {
  return ListIndex() >= 0 ? 1 : 0;
}

void ListBox::Render(WindowTextWriter& out) const {
  if (Sorted()) out.Flag("sorted");
  if (Locked()) out.Flag("locked");
  RenderItems(out);
}

}  // namespace ui
