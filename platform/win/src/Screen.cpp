// Screen: metrics from Services and fixed-width text measurement.
#include "win/Screen.h"

#include <algorithm>
#include <cmath>

#include "win/Services.h"
#include "win/Text.h"

namespace win {

int TwipsPerPixelX() {
  return GetServices().screen.twipsPerPixelX;
}
int TwipsPerPixelY() {
  return GetServices().screen.twipsPerPixelY;
}
int ScreenDpi() {
  return GetServices().screen.dpi;
}

int ScreenWidthTwips() {
  const ScreenMetrics& s = GetServices().screen;
  return s.widthPixels * s.twipsPerPixelX;
}

int ScreenHeightTwips() {
  const ScreenMetrics& s = GetServices().screen;
  return s.heightPixels * s.twipsPerPixelY;
}

TextExtent MeasureText(std::string_view text, double fontSizePoints) {
  size_t lines = 1;
  size_t longest = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    longest = std::max(longest, CodePointCount(text.substr(lineStart, i - lineStart)));
    if (i == text.size()) break;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++lines;
    lineStart = i + 1;
  }
  TextExtent extent;
  extent.widthTwips =
      static_cast<int>(std::lround(static_cast<double>(longest) * 10.0 * fontSizePoints));
  extent.heightTwips =
      static_cast<int>(std::lround(static_cast<double>(lines) * 24.0 * fontSizePoints));
  return extent;
}

}  // namespace win
