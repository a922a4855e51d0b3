// The loaded person display maps the Qt display's library only where a person sees a display.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ui/PersonDisplay.h"

namespace {

bool ModuleLoaded() {
  void* module = dlopen(CORVANE_QT_DISPLAY_MODULE, RTLD_NOW | RTLD_NOLOAD);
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

}  // namespace
