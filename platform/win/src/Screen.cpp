// Screen: metrics from Services, fixed-width text measurement and the screen's own.
#include "win/Screen.h"

#include <algorithm>
#include <cmath>

#include "win/ScreenFonts.h"
#include "win/Services.h"
#include "win/Text.h"

namespace win {
namespace {

// Made at first use, so a hook can be set even during another source file's static initialization.
TextMeasureHook& TextMeasureHookSlot() {
  static TextMeasureHook hook;
  return hook;
}

TextExtent FixedRuleExtent(std::string_view text, double fontSizePoints) {
  size_t lines = 1;
  size_t longest = 0;
  size_t lineStart = 0;
  // Runs one step past the end so that the last line is measured too. Empty text therefore counts
  // as one line, and a trailing line break adds an empty one.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    longest = std::max(longest, CodePointCount(text.substr(lineStart, i - lineStart)));
    if (i == text.size()) break;
    // CR LF is one break, so its second character is skipped.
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

}  // namespace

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

void SetTextMeasureHook(TextMeasureHook hook) {
  TextMeasureHookSlot() = std::move(hook);
}

TextExtent MeasureText(std::string_view text, double fontSizePoints) {
  return MeasureText(text, fontSizePoints, {}, false);
}

// Splits lines as the fixed rule does, then takes the widest line and the sum of the heights,
// turning the hook's pixels into twips.
TextExtent MeasureText(std::string_view text, double fontSizePoints, std::string_view face,
                       bool bold) {
  const TextMeasureHook& hook = TextMeasureHookSlot();
  if (!hook) return FixedRuleExtent(text, fontSizePoints);
  const ScreenFont font{face, fontSizePoints, bold};
  TextExtent extent;
  size_t lineStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    const std::optional<SIZE> line = hook(text.substr(lineStart, i - lineStart), font);
    // One line that the hook cannot measure sends the whole text to the fixed rule, so no result
    // mixes the two measures.
    if (!line) return FixedRuleExtent(text, fontSizePoints);
    extent.widthTwips = std::max(extent.widthTwips, line->cx * TwipsPerPixelX());
    extent.heightTwips += line->cy * TwipsPerPixelY();
    if (i == text.size()) break;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  return extent;
}

// Without a hook, or when it gives no usable size, the 8-point default is scaled: 10 points give
// 7.5 and 16.25, rounded to 8 by 16.
SIZE DialogBaseUnits(std::string_view face, int points) {
  if (const TextMeasureHook& hook = TextMeasureHookSlot()) {
    // As the dialog manager takes it: the alphabet's width over 52, rounded.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (const std::optional<SIZE> size = hook(kAlphabet, {face, static_cast<double>(points)});
        size && size->cx > 0 && size->cy > 0) {
      // Dividing by 26, adding 1 and halving rounds cx / 52 to the nearest whole number: 338 gives
      // 13, then 14 / 2 = 7, where plain division would give 6.
      return {(size->cx / 26 + 1) / 2, size->cy};
    }
  }
  // MS Shell Dlg's average character on the 96-dpi screen, 6 by 13 at 8 points.
  return {static_cast<LONG>(std::lround(6.0 * points / 8.0)),
          static_cast<LONG>(std::lround(13.0 * points / 8.0))};
}

}  // namespace win
