/*
 * Gives a picture box its default size and writes its picture, if set, and back colour.
 */
#include "ui/PictureBox.h"

#include "ui/WindowTextWriter.h"

namespace ui {

PictureBox::PictureBox(Control& container, std::string name) : Control(container, std::move(name)) {
  Move(0, 0, 1215, 1215);
}

void PictureBox::Render(WindowTextWriter& out) const {
  if (!picture_.empty()) out.Text("picture", picture_);
  out.Color("back", BackColor());
}
}  // namespace ui
