// The inner height a window lays its controls out in: a status bar docked at the bottom does not
// shrink ScaleHeight, and a layout to the whole of it puts its bottom row under the bar.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/Form.h"
#include "ui/StatusBar.h"

namespace designer {

inline int32_t HeightAboveStatusBar(const ui::Form& window, const ui::StatusBar& bar) {
  return std::max(0, window.ScaleHeight() - (bar.Visible() ? bar.Height() : 0));
}

}  // namespace designer
