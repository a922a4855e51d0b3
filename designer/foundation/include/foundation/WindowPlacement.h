// WindowPlacement: how the designer stores a window's placement among its settings: left, top,
// width and height in twips, each as the text of a single-precision number, joined by "," with
// no blanks, written only in the normal window state; the window state stored beside it, of
// which only maximized (2) is restored: any other opens the window normal.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "com/Variant.h"

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace designer {
class RegObject;
}

namespace designer::WindowPlacement {

struct Rectangle {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

std::string PlacementText(const ui::Control& window);

// Stores the window's state under `stateValue`, and its placement under `positionValue` while it
// is normal (a maximized or minimized window keeps its last normal placement).
void StorePlacement(RegObject& settings, const ui::Form& window, const char* positionValue,
                    const char* stateValue);

// The stored placement, or none when the value is not exactly four numbers with a size of no
// less than 0: a damaged setting must give the default placement, not stop the window loading.
std::optional<Rectangle> ParsePlacement(const com::Variant& stored);

// The stored placement as ParsePlacement reads it, moved onto this screen and made no larger than
// it: a place stored on a larger screen must not open the window off this one.
std::optional<Rectangle> StoredPlacement(const com::Variant& stored);

// A stored whole number (such as a splitter share), or none for a value that is no whole number
// or lies outside 32 bits.
std::optional<int32_t> StoredWholeNumber(const com::Variant& stored);

// The state to open in: 2 for a stored 2, else 0 (normal), also for a value that is no whole
// number.
int16_t StoredWindowState(const com::Variant& stored);

// Places a sizable window as stored under `positionValue` (kept on the screen); without a usable
// placement it keeps its size and is centred by its inner size, half the free screen width from the
// left and a third of the free height from the top, then laid out through `layOut`. Last it takes
// the stored state.
void RestorePlacement(RegObject& settings, ui::Form& window, const char* positionValue,
                      const char* stateValue, const std::function<void()>& layOut);

}  // namespace designer::WindowPlacement
