// Rect: a rectangle of device pixels, right and bottom edges exclusive.
#pragma once

#include "win/Types.h"

namespace win {

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  bool operator==(const RECT&) const = default;
};

}  // namespace win
