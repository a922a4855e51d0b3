/*
 * Sets up a picture control that takes no tab stop and writes its picture only when set.
 */
#include "ui/Image.h"

#include "ui/WindowTextWriter.h"

namespace ui {

Image::Image(Control& container, std::string name) : Control(container, std::move(name)) {
  SetTabStop(false);
  Move(0, 0, 480, 480);
}

void Image::Render(WindowTextWriter& out) const {
  if (!picture_.empty()) out.Text("picture", picture_);
}

}  // namespace ui
