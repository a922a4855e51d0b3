// GridCells: the cells in view of a flex grid on the Qt display, as the display draws them, for
// what looks at the drawn window (the layout check).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace uiqt {

struct DrawnGridCell {
  int32_t row = 0;
  int32_t col = 0;
  // The cell in the grid's viewport, in pixels.
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string text;   // the cell's text
  std::string drawn;  // the text as drawn: cut at its end with an ellipsis where it is too long
  bool fits = true;   // the drawn text's width and line height within the cell's text room
};

// The cells in view of `widget`, none when it is not a flex grid of the display.
std::vector<DrawnGridCell> DrawnGridCells(const QWidget& widget);

}  // namespace uiqt
