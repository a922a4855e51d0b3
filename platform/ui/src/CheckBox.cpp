#include "ui/CheckBox.h"

#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

CheckBox::CheckBox(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  Move(0, 0, 1215, 255);
  SetCaption(std::move(caption));
}

void CheckBox::SetValue(int16_t value) {
  if (value < 0 || value > 2) ThrowUiError(UiError::InvalidPropertyValue, Name());
  if (value == value_) return;
  value_ = value;
  Raise(OnClick);
}

void CheckBox::PerformClick() {
  SetValue(value_ == 1 ? 0 : 1);
}

void CheckBox::DefaultCharAction(int32_t keyAscii) {
  if (keyAscii == ' ') PerformClick();
}

void CheckBox::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  out.Value("value", value_);
}

}  // namespace ui
