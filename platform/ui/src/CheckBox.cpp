/*
 * A check box with the values 0, 1 and 2. The space key and BM_CLICK go through PerformClick to
 * SetValue, which raises OnClick and notifies the container only when the value changes.
 * BM_SETCHECK bypasses that path and ignores values above 2.
 */
#include "ui/CheckBox.h"

#include <utility>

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
  // Stored before the event, so that a handler reading the value sees the new one.
  value_ = value;
  Raise(OnClick);
  NotifyCommand(win::BN_CLICKED);
}

win::LRESULT CheckBox::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::BM_GETCHECK:
      return value_;
    case win::BM_SETCHECK:
      // Setting the check by message tells nobody, as on Windows.
      if (wParam <= 2) value_ = static_cast<int16_t>(wParam);
      return 0;
    case win::BM_CLICK:
      if (AcceptsInput()) PerformClick();
      return 0;
    case win::BM_GETIMAGE:
      return image_;
    case win::BM_SETIMAGE:
      return std::exchange(image_, lParam);
    default:
      return Control::DefaultMessage(message, wParam, lParam);
  }
}

void CheckBox::PerformClick() {
  // Both 0 and 2 go to 1, and 1 goes to 0, so a click never produces 2.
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
