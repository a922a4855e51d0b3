#include "ui/Label.h"

#include "ui/WindowTextWriter.h"

namespace ui {

Label::Label(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  SetTabStop(false);
  Move(0, 0, 1215, 255);
  SetCaption(std::move(caption));
}

void Label::SetAutoSize(bool value) {
  autoSize_ = value;
  CaptionChanged();
}

void Label::CaptionChanged() {
  if (!autoSize_) return;
  Move(Left(), Top(), TextWidth(Caption()), TextHeight(Caption()));
}

void Label::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (alignment_ == 1) out.Flag("right");
  if (alignment_ == 2) out.Flag("center");
  if (Font().bold) out.Flag("bold");
}

}  // namespace ui
