// The panels lay their children out in pixels over the toolkit's twips.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/Control.h"
#include "win/Screen.h"

namespace representation {

inline int PixelsOfTwipsX(int32_t twips) {
  return twips / win::TwipsPerPixelX();
}
inline int PixelsOfTwipsY(int32_t twips) {
  return twips / win::TwipsPerPixelY();
}

// Places the control at a rectangle of pixels of its container (no negative size).
inline void PlaceInPixels(ui::Control& control, int left, int top, int width, int height) {
  control.Move(left * win::TwipsPerPixelX(), top * win::TwipsPerPixelY(),
               std::max(width, 0) * win::TwipsPerPixelX(),
               std::max(height, 0) * win::TwipsPerPixelY());
}

}  // namespace representation
