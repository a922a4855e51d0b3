/*
 * Saves and restores a window's position and state through a settings object. The position is kept
 * as four comma-separated numbers and the state as one number. Stored values are checked on
 * reading, so unusable text leads to a default placement and a normal window instead of an error.
 */
#include "foundation/WindowPlacement.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "com/ComError.h"
#include "foundation/RegObject.h"
#include "ui/Constants.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/WindowPlacement.h"
#include "win/Screen.h"

namespace designer::WindowPlacement {

// Writes left, top, width and height in that order, such as "1200,800,6000,4500"; ParsePlacement
// reads them back in the same order.
std::string PlacementText(const ui::Control& window) {
  std::string text;
  for (int32_t value : {window.Left(), window.Top(), window.Width(), window.Height()}) {
    if (!text.empty()) text += ',';
    text += com::ToText(com::Variant(static_cast<float>(value)));
  }
  return text;
}

// The value name is selected before its default is set and its value read. layOut runs only when
// no usable placement was stored.
void RestorePlacement(RegObject& settings, ui::Form& window, const char* positionValue,
                      const char* stateValue, const std::function<void()>& layOut) {
  settings.SetValueName(positionValue);
  settings.SetDefault(com::Variant(""));
  if (const auto stored = StoredPlacement(settings.Value())) {
    window.Move(stored->left, stored->top, stored->width, stored->height);
  } else {
    // Centred across, with a third of the spare height above. A width of 6000 on a screen of 15360
    // gives a left of 4680.
    window.Move((win::ScreenWidthTwips() - window.ScaleWidth()) / 2,
                (win::ScreenHeightTwips() - window.ScaleHeight()) / 3);
    layOut();
  }
  settings.SetValueName(stateValue);
  settings.SetDefault(com::Variant(int32_t{0}));
  window.SetWindowState(StoredWindowState(settings.Value()));
}

void StorePlacement(RegObject& settings, const ui::Form& window, const char* positionValue,
                    const char* stateValue) {
  // The bounds of a maximized or minimized window are not saved, so the last normal placement
  // survives. The state is stored in every case.
  if (window.WindowState() == ui::vbNormal) {
    settings.SetValueName(positionValue);
    settings.SetValue(com::Variant(PlacementText(window)));
  }
  settings.SetValueName(stateValue);
  settings.SetValue(com::Variant(static_cast<int32_t>(window.WindowState())));
}

std::optional<Rectangle> ParsePlacement(const com::Variant& stored) {
  std::vector<int32_t> numbers;
  try {
    const std::string text = com::ToText(stored);
    for (size_t start = 0;;) {
      const size_t comma = text.find(',', start);
      // Without a further comma the count is larger than the rest of the text, and substr stops at
      // the end.
      numbers.push_back(com::ToInt32(com::Variant(text.substr(start, comma - start))));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } catch (const com::ComError&) {
    return std::nullopt;
  }
  // Left and top may be negative, but width and height may not. The empty default never yields
  // four numbers, so it counts as no placement.
  if (numbers.size() != 4 || numbers[2] < 0 || numbers[3] < 0) return std::nullopt;
  return Rectangle{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<Rectangle> StoredPlacement(const com::Variant& stored) {
  const std::optional<Rectangle> parsed = ParsePlacement(stored);
  if (!parsed) return std::nullopt;
  // The on-screen adjustment works on edges, so width and height are converted there and back.
  const win::RECT kept = ui::KeptOnScreen(
      {parsed->left, parsed->top, parsed->left + parsed->width, parsed->top + parsed->height});
  return Rectangle{kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top};
}

std::optional<int32_t> StoredWholeNumber(const com::Variant& stored) {
  double number = 0;
  try {
    number = com::ToDouble(stored);
  } catch (const com::ComError&) {
    return std::nullopt;
  }
  // The negated range test also rejects NaN, and it must come before the cast, which is undefined
  // for values outside the range. 2.5 is refused as not whole.
  if (!(number >= INT32_MIN && number <= INT32_MAX) || number != std::floor(number))
    return std::nullopt;
  return static_cast<int32_t>(number);
}

int16_t StoredWindowState(const com::Variant& stored) {
  // An empty optional equals no number, so unreadable text gives a normal window, as does a stored
  // minimized state.
  return StoredWholeNumber(stored) == ui::vbMaximized ? ui::vbMaximized : ui::vbNormal;
}

}  // namespace designer::WindowPlacement
