// The person display of a program that loads the Qt display only where a person sees one: a
// command run without a display keeps Qt and the libraries under it out of its memory.
#include <dlfcn.h>

#include <cstdio>

#include "ui/PersonDisplay.h"

namespace ui {

std::unique_ptr<Display> PersonDisplay(bool headless) {
  if (headless || !PersonDisplayPresent()) return nullptr;
  // Never closed: Qt is not made to be unloaded.
  void* module = dlopen(CORVANE_QT_DISPLAY_MODULE, RTLD_NOW | RTLD_LOCAL);
  auto* make =
      module ? reinterpret_cast<Display* (*)()>(dlsym(module, "CorvaneNewQtDisplay")) : nullptr;
  if (!make) {
    std::fprintf(stderr, "The display could not be loaded (%s): running without it.\n", dlerror());
    return nullptr;
  }
  return std::unique_ptr<Display>(make());
}

}  // namespace ui
