#include "ui/OptionButton.h"

#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

OptionButton::OptionButton(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  Move(0, 0, 1215, 255);
  SetCaption(std::move(caption));
}

void OptionButton::SetValue(bool value) {
  if (!value) {
    value_ = false;
    return;
  }
  if (Container()) {
    for (Control* sibling : Container()->Children()) {
      auto* option = dynamic_cast<OptionButton*>(sibling);
      if (option && option != this) option->value_ = false;
    }
  }
  bool changed = !value_;
  value_ = true;
  if (changed) Raise(OnClick);
}

void OptionButton::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (value_) out.Flag("selected");
}

}  // namespace ui
