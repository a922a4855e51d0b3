// The person display of a program that loads the Qt display only where a person sees one: a
// command run without a display keeps Qt and the libraries under it out of its memory.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "com/FailureInjection.h"
#include "com/HResult.h"
#include "ui/PersonDisplay.h"

namespace ui {
namespace {

// The program's own path; a failure injected as "read_symlink /proc/self/exe" stands for a
// process without /proc.
std::filesystem::path ProgramPath(std::error_code& error) {
  if (FAILED(com::InjectedResult("read_symlink /proc/self/exe"))) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
  }
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

// The display's library in lib/ beside the program's bin/, where the build and an installation
// put it: the program's own run path, found by the program's place, since a sanitizer's dlopen
// would not search that run path. Nullopt, with the reason, where the program's place cannot be
// read: a path made without it would be relative, and load what the working folder holds.
std::optional<std::string> DisplayModulePath(std::string* reason) {
  std::error_code error;
  const std::filesystem::path program = ProgramPath(error);
  if (error || !program.is_absolute()) {
    *reason = "the program's own path cannot be read" + (error ? ": " + error.message() : "");
    return std::nullopt;
  }
  return (program.parent_path().parent_path() / "lib" / CORVANE_QT_DISPLAY_FILE).string();
}

}  // namespace

std::unique_ptr<Display> PersonDisplay(bool headless) {
  if (headless || !PersonDisplayPresent()) return nullptr;
  std::string reason;
  const std::optional<std::string> path = DisplayModulePath(&reason);
  if (!path) {
    std::fprintf(stderr, "The display could not be loaded (%s): running without it.\n",
                 reason.c_str());
    return nullptr;
  }
  // Never closed: Qt is not made to be unloaded.
  void* module = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* make =
      module ? reinterpret_cast<Display* (*)()>(dlsym(module, "CorvaneNewQtDisplay")) : nullptr;
  if (!make) {
    std::fprintf(stderr, "The display could not be loaded (%s): running without it.\n", dlerror());
    return nullptr;
  }
  return std::unique_ptr<Display>(make());
}

}  // namespace ui
