#include "uiqt/PersonDisplay.h"

#include "uiqt/QtDisplay.h"

namespace uiqt {

std::unique_ptr<ui::Display> PersonDisplay(bool headless) {
  if (headless || !QtDisplay::PersonDisplayPresent()) return nullptr;
  return std::make_unique<QtDisplay>();
}

}  // namespace uiqt
