#include "ui/WindowPlacement.h"

#include <algorithm>

namespace ui {

win::RECT PlacedOver(const win::RECT& over, win::LONG width, win::LONG height,
                     const win::RECT& screen) {
  const win::LONG left = over.left + (over.right - over.left - width) / 2;
  const win::LONG top = over.top + (over.bottom - over.top - height) / 2;
  const win::LONG placedLeft =
      std::clamp(left, screen.left, std::max(screen.left, screen.right - width));
  const win::LONG placedTop =
      std::clamp(top, screen.top, std::max(screen.top, screen.bottom - height));
  return {placedLeft, placedTop, placedLeft + width, placedTop + height};
}

}  // namespace ui
