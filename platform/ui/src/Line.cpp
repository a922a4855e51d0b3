/*
 * Stores a line as two end points, apart from the control's own position, and writes them as text.
 * The background color serves as the line's color.
 */
#include "ui/Line.h"

#include "ui/Constants.h"
#include "ui/WindowTextWriter.h"

namespace ui {

Line::Line(Control& container, std::string name) : Control(container, std::move(name)) {
  SetTabStop(false);
  SetBackColor(vbWindowText);
}

void Line::SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

void Line::Render(WindowTextWriter& out) const {
  out.Value("from", std::to_string(x1_) + "," + std::to_string(y1_));
  out.Value("to", std::to_string(x2_) + "," + std::to_string(y2_));
  out.Color("color", BackColor());
}

}  // namespace ui
