/*
 * Keeps combo items in a keyed list, with one selected item and the text shown for it held beside
 * them. A new selection updates the text and raises OnClick, while removing the selected item or
 * clearing the list empties both without an event.
 */
#include "ui/ImageCombo.h"

#include "ui/Constants.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

ImageCombo::ImageCombo(Control& container, std::string name)
    : Control(container, name), items_(name) {
  SetBackColor(vbWindowBackground);
  Move(0, 0, 1815, 330);
}

ComboItem& ImageCombo::Add(int32_t index, std::string key, std::string text, std::string image) {
  ComboItem& item =
      items_.Insert(index, std::move(key), std::make_unique<ComboItem>(std::move(text)));
  item.SetImage(std::move(image));
  return item;
}

void ImageCombo::Remove(int32_t index) {
  // selected_ points into items_, so it is compared and dropped before the removal.
  if (selected_ && selected_->Index() == index) {
    selected_ = nullptr;
    text_.clear();
  }
  items_.Remove(index);
}

void ImageCombo::Clear() {
  items_.Clear();
  selected_ = nullptr;
  text_.clear();
}

void ImageCombo::SetSelectedItem(ComboItem* item) {
  if (item == selected_) return;
  selected_ = item;
  text_ = item ? item->Text() : std::string();
  Raise(OnClick);
}

bool ImageCombo::UserSelect(ComboItem& item) {
  if (!UserFocus()) return false;
  // A locked combo still returns true but keeps its selection.
  if (!locked_) SetSelectedItem(&item);
  return true;
}

void ImageCombo::Render(WindowTextWriter& out) const {
  out.Text("text", text_);
  for (const auto& item : items_) {
    std::string line = item.get() == selected_ ? "> " : "  ";
    line += WindowTextWriter::Quote(item->Text());
    if (!item->Key().empty()) line += " key=" + item->Key();
    if (!item->Image().empty()) line += " image=" + item->Image();
    out.Item(line);
  }
}

}  // namespace ui
