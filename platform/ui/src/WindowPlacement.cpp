/*
 * Works out where a window goes: centred over a rectangle, then pushed back onto the screen, in
 * twips.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

#include "win/Services.h"

namespace ui {

win::RECT PlacedOver(const win::RECT& over, win::LONG width, win::LONG height,
                     const win::RECT& screen) {
  const win::LONG left = over.left + (over.right - over.left - width) / 2;
  const win::LONG top = over.top + (over.bottom - over.top - height) / 2;
  // The inner max keeps the upper bound from falling below the lower one, so a window wider than
  // the screen starts at its left edge. On a screen of 0..1000, a width of 300 over 900..1100
  // centres at 850 and is moved back to 700.
  const win::LONG placedLeft =
      std::clamp(left, screen.left, std::max(screen.left, screen.right - width));
  const win::LONG placedTop =
      std::clamp(top, screen.top, std::max(screen.top, screen.bottom - height));
  return {placedLeft, placedTop, placedLeft + width, placedTop + height};
}

win::RECT ScreenTwips() {
  const win::ScreenMetrics& s = win::GetServices().screen;
  return {s.leftPixels * s.twipsPerPixelX, s.topPixels * s.twipsPerPixelY,
          (s.leftPixels + s.widthPixels) * s.twipsPerPixelX,
          (s.topPixels + s.heightPixels) * s.twipsPerPixelY};
}

win::RECT KeptOnScreen(const win::RECT& window) {
  const win::RECT screen = ScreenTwips();
  // A window larger than the screen is cut to its size first, so the result fits.
  const win::LONG width = std::min(window.right - window.left, screen.right - screen.left);
  const win::LONG height = std::min(window.bottom - window.top, screen.bottom - screen.top);
  // Over itself: the rule leaves a window that fits where it is.
  const win::RECT over{window.left, window.top, window.left + width, window.top + height};
  return PlacedOver(over, width, height, screen);
}

}  // namespace ui
