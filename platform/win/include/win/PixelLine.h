// PixelLine: the pixels of a straight line one pixel wide, as the modules' resource pictures
// are drawn at build time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win {

// Calls plot(x, y) for each pixel of the line from (x0, y0) to (x1, y1), both ends included.
template <class Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int i = 0; i <= steps; ++i)
    plot(std::lround(x0 + (x1 - x0) * double(i) / steps),
         std::lround(y0 + (y1 - y0) * double(i) / steps));
}

}  // namespace win
