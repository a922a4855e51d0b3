// The loaded person display maps the Qt display's library only where a person sees a display.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "com/FailureInjection.h"
#include "ui/PersonDisplay.h"
#include "win/testing/ScopedTempDir.h"
#include "win/testing/ScopedWorkingDirectory.h"

namespace {

bool ModuleLoaded(const char* path = CORVANE_QT_DISPLAY_MODULE) {
  void* module = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (module) dlclose(module);  // only the count RTLD_NOLOAD took
  return module != nullptr;
}

void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

struct DisplayCase {
  const char* what;
  bool headless;
  std::optional<std::string> display;
  std::optional<std::string> wayland;
  bool shown;
};

// In this order: the library stays loaded once a case loads it.
const DisplayCase kCases[] = {
    {"no display named", false, std::nullopt, std::nullopt, false},
    {"empty names", false, "", "", false},
    {"asked to run headless", true, ":99", "wayland-0", false},
    {"an X display", false, ":99", std::nullopt, true},
    {"a Wayland display", false, std::nullopt, "wayland-0", true},
};

TEST(LoadedPersonDisplayTest, loads_the_qt_display_only_where_a_person_sees_one) {
  ASSERT_FALSE(ModuleLoaded());
  for (const DisplayCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SetOrUnset("DISPLAY", c.display);
    SetOrUnset("WAYLAND_DISPLAY", c.wayland);
    const bool loadedBefore = ModuleLoaded();
    const std::unique_ptr<ui::Display> display = ui::PersonDisplay(c.headless);
    EXPECT_EQ(display != nullptr, c.shown);
    EXPECT_EQ(ModuleLoaded(), c.shown || loadedBefore);
  }
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

// A process without /proc cannot read its own path: a library path made without it would be
// relative, and load the copy a working folder holds (anyone's, in a shared folder).
TEST(LoadedPersonDisplayTest, without_its_own_path_the_program_runs_headless_and_says_why) {
  win::testing::ScopedTempDir folder;
  const std::filesystem::path planted = std::filesystem::path(folder.Path()) / "lib" /
                                        std::filesystem::path(CORVANE_QT_DISPLAY_MODULE).filename();
  std::filesystem::create_directories(planted.parent_path());
  std::filesystem::copy_file(CORVANE_QT_DISPLAY_MODULE, planted);
  win::testing::ScopedWorkingDirectory inFolder(folder.Path());
  setenv("DISPLAY", ":99", 1);
  com::testing::FailCall("read_symlink /proc/self/exe", E_FAIL);
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<ui::Display> display = ui::PersonDisplay(false);
  const std::string said = ::testing::internal::GetCapturedStderr();
  com::testing::ClearFailures();
  unsetenv("DISPLAY");
  EXPECT_EQ(display, nullptr);
  EXPECT_FALSE(ModuleLoaded(planted.c_str()));
  EXPECT_NE(said.find("The display could not be loaded (the program's own path cannot be read"),
            std::string::npos)
      << said;
}

}  // namespace
