// ScreenFonts: text measured as the screen a person sees draws it. A display sets the text
// measure hook; without one, text follows the fixed rule of Screen.h. Dialog units follow the
// dialog font as the screen measures it, so a template grows with the font a person sees.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "win/Rect.h"
#include "win/Resources.h"
#include "win/Screen.h"

namespace win {

// A font as the screen shows it.
struct ScreenFont {
  std::string_view face;
  double points = 8.0;
  bool bold = false;
};

// One line of text in pixels (its advance and the font's line height) as the screen draws it;
// nullopt keeps the fixed rule.
using TextMeasureHook =
    std::function<std::optional<SIZE>(std::string_view line, const ScreenFont& font)>;
void SetTextMeasureHook(TextMeasureHook hook);

// The text's extent in the font: line by line through the hook, else by the fixed rule.
TextExtent MeasureText(std::string_view text, double fontSizePoints, std::string_view face,
                       bool bold);

// The dialog base units of a font in pixels, the width of its average character and its
// height, as the screen measures them; without a hook, MS Shell Dlg's on the 96-dpi screen (6
// by 13 at 8 points).
SIZE DialogBaseUnits(std::string_view face, int points);

// Dialog units of the template's font to pixels: a horizontal unit is a quarter of the font's
// base width, a vertical one an eighth of its base height.
RECT MapDialogRect(const DialogTemplate& dialog, LONG x, LONG y, LONG cx, LONG cy);

}  // namespace win
