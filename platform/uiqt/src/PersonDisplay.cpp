#include "ui/PersonDisplay.h"

#include "uiqt/QtDisplay.h"

namespace ui {

std::unique_ptr<Display> PersonDisplay(bool headless) {
  if (headless || !PersonDisplayPresent()) return nullptr;
  return std::make_unique<uiqt::QtDisplay>();
}

}  // namespace ui

// What a program that loads the display at run time calls (LoadedPersonDisplay.cpp).
extern "C" __attribute__((visibility("default"))) ui::Display* CorvaneNewQtDisplay() {
  return new uiqt::QtDisplay();
}
