/*
 * Makes a captioned container with a default size, which is no tab stop itself, and writes its
 * caption to the window text.
 */
#include "ui/Frame.h"

#include "ui/WindowTextWriter.h"

namespace ui {

Frame::Frame(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  SetTabStop(false);
  Move(0, 0, 2415, 1455);
  SetCaption(std::move(caption));
}

void Frame::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
}

}  // namespace ui
