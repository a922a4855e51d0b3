// PersonDisplay: the display a program opens its windows on. The Qt display where the program
// was built with it, a person sees one (DISPLAY or WAYLAND_DISPLAY) and the program was not asked
// to run headless; else none, and the program runs headless. Defined by the library that
// corvane_use_person_display links: platform_uiqt_loaded, which loads the Qt display only then,
// else platform_ui_headless.
#pragma once

#include <memory>

#include "ui/Display.h"

namespace ui {

std::unique_ptr<Display> PersonDisplay(bool headless);

// Whether the environment names a display a person sees (DISPLAY or WAYLAND_DISPLAY).
bool PersonDisplayPresent();

}  // namespace ui
