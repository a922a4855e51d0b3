// The person display of a program that loads the Qt display only where a person sees one: a
// command run without a display keeps Qt and the libraries under it out of its memory.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "ui/PersonDisplay.h"

namespace ui {
namespace {

// The display's library in lib/ beside the program's bin/, where the build and an installation
// put it: the program's own run path, found by the program's place, since a sanitizer's dlopen
// would not search that run path.
std::string DisplayModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (program.parent_path().parent_path() / "lib" / CORVANE_QT_DISPLAY_FILE).string();
}

}  // namespace

std::unique_ptr<Display> PersonDisplay(bool headless) {
  if (headless || !PersonDisplayPresent()) return nullptr;
  // Never closed: Qt is not made to be unloaded.
  const std::string path = DisplayModulePath();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* make =
      module ? reinterpret_cast<Display* (*)()>(dlsym(module, "CorvaneNewQtDisplay")) : nullptr;
  if (!make) {
    std::fprintf(stderr, "The display could not be loaded (%s): running without it.\n", dlerror());
    return nullptr;
  }
  return std::unique_ptr<Display>(make());
}

}  // namespace ui
