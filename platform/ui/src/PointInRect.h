// Whether a point lies in a rectangle: left and top edges inside, right and bottom outside.
// Private to platform/ui.
#pragma once

#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace ui {

inline bool Holds(const win::RECT& rect, win::POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

}  // namespace ui
