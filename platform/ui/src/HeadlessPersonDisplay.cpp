// The person display of a program built without the Qt display: none, so it runs headless.
#include "ui/PersonDisplay.h"

namespace ui {

std::unique_ptr<Display> PersonDisplay(bool /*headless*/) { return nullptr; }

}  // namespace ui
