// PersonDisplay: the display a program opens its windows on. The Qt display where a person sees
// one (DISPLAY or WAYLAND_DISPLAY) and the program was not asked to run headless; else none, and
// the program runs headless.
#pragma once

#include <memory>

#include "ui/Display.h"

namespace uiqt {

std::unique_ptr<ui::Display> PersonDisplay(bool headless);

}  // namespace uiqt
