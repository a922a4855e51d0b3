#include "ui/PersonDisplay.h"

#include "uiqt/QtDisplay.h"

namespace ui {

std::unique_ptr<Display> PersonDisplay(bool headless) {
  if (headless || !uiqt::QtDisplay::PersonDisplayPresent()) return nullptr;
  return std::make_unique<uiqt::QtDisplay>();
}

}  // namespace ui
