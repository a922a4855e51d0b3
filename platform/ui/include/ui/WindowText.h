// WindowText: a stable text rendering of a window as the user would see it, for tests,
// diagnostics and the command line.
//
// One line per shown control, indented under its container, in the container's order:
//   <Class> <name>[(<index>)] <left>,<top> <width>x<height> [disabled] [focus] <state...>
// followed by the control's item lines (list rows, nodes, cells) indented below it. Rows
// start "> " when selected, items "[x] " when checked. Hidden controls and their content are
// left out, as are the invisible components (timers, image lists, popup menus).
#pragma once

#include <string>

namespace ui {

class Form;

std::string WindowText(const Form& form);

}  // namespace ui
