// Screen: a virtual screen with fixed metrics, and text measurement that gives the same result
// on every machine.
//
// Text measurement: a character of a font of size S points is S/2 points wide and a line is
// 1.2 S points high; with 20 twips to the point that is 10 S twips per code point and 24 S twips
// per line, rounded to whole twips. Bold and the face name do not change it.
#pragma once

#include <string_view>

namespace win {

// The screen's area windows may take: 1024 by 768 headless; a display sets the one it shows.
struct ScreenMetrics {
  int twipsPerPixelX = 15;
  int twipsPerPixelY = 15;
  int dpi = 96;
  int leftPixels = 0;
  int topPixels = 0;
  int widthPixels = 1024;
  int heightPixels = 768;
};

int TwipsPerPixelX();
int TwipsPerPixelY();
int ScreenDpi();
int ScreenWidthTwips();
int ScreenHeightTwips();

struct TextExtent {
  int widthTwips = 0;   // the widest line
  int heightTwips = 0;  // one line per CR LF, CR or LF separated line
};

TextExtent MeasureText(std::string_view text, double fontSizePoints);

}  // namespace win
