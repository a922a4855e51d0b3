/*
 * Holds the panels of a status bar and writes them as text: one simple text in style 1, otherwise
 * a line for each visible panel.
 */
#include "ui/StatusBar.h"

#include "ui/WindowTextWriter.h"

namespace ui {

StatusBar::StatusBar(Control& container, std::string name)
    : Control(container, name), panels_(name) {
  SetTabStop(false);
  Move(0, 0, 0, kHeight);
  SetAlign(2);
}

void StatusBar::Render(WindowTextWriter& out) const {
  if (style_ == 1) {
    out.Text("text", simpleText_);
    return;
  }
  for (const auto& panel : panels_) {
    if (!panel->Visible()) continue;
    std::string line = panel->Key().empty() ? "panel" : panel->Key();
    // Fixed markers stand for time and date, so the output does not change with the clock.
    if (panel->Style() == sbrTime) {
      line += " <time>";
    } else if (panel->Style() == sbrDate) {
      line += " <date>";
    } else {
      line += ' ' + WindowTextWriter::Quote(panel->Text());
    }
    out.Item(line);
  }
}

}  // namespace ui
