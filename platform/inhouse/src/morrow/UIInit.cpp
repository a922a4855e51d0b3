/*
 * Calls ui::App() and then sets the process-wide flag that IsUIInitialized reads.
 */
#include "morrow/UIInit.h"

#include "ui/Application.h"

namespace morrow {
namespace {

bool& UIInitialized() {
  static bool initialized = false;
  return initialized;
}

}  // namespace

void QwUIInit() {
  ui::App();
  UIInitialized() = true;
}

bool IsUIInitialized() {
  return UIInitialized();
}

}  // namespace morrow
