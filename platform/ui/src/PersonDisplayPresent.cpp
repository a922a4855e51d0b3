/*
 * Reports a display when DISPLAY or WAYLAND_DISPLAY is set and not empty.
 */
#include <cstdlib>

#include "ui/PersonDisplay.h"

namespace ui {

bool PersonDisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace ui
