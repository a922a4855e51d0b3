// The satellite string library of a user whose language is not English: taken from beside the
// server, never from the library search path. Each case loads a copy of the server in a process
// of its own, since a loaded library and its registered tables stay for the life of a process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "win/StringTable.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace {

constexpr const char* kGermanText = "Vermessungspunkte zusammenf\xC3\xBChren";
constexpr const char* kOwnText = "Merging Survey Points";

std::string CopyInto(const std::string& directory, const char* file) {
  const std::filesystem::path target =
      std::filesystem::path(directory) / std::filesystem::path(file).filename();
  std::filesystem::copy_file(file, target);
  return target.string();
}

// Loads the server from `library` under a German user and ends the process with 0 when its
// texts are `expected` and the satellite library at `satellite` is loaded exactly when
// `satelliteLoaded`.
[[noreturn]] void LoadServerAndCheck(const std::string& library, const std::string& expected,
                                     const std::string& satellite, bool satelliteLoaded) {
  win::GetServices().uiLanguage = 1031;
  if (!dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    std::cerr << "server not loaded: " << dlerror();
    std::exit(2);
  }
  const bool loaded = dlopen(satellite.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr;
  const std::string text = win::LoadString(win::ResourceModuleFor("Fieldora", "ResFieldora"), 4004);
  if (text != expected || loaded != satelliteLoaded) {
    std::cerr << "text \"" << text << "\", satellite loaded " << loaded;
    std::exit(1);
  }
  std::exit(0);
}

TEST(FieldoraSatellite, a_satellite_beside_the_server_supplies_the_strings) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  win::testing::ScopedTempDir directory;
  const std::string server = CopyInto(directory.Path(), FIELDORA_PATH);
  const std::string satellite = CopyInto(directory.Path(), FIELDORA_TEST_SATELLITE_PATH);
  EXPECT_EXIT(LoadServerAndCheck(server, kGermanText, satellite, true),
              ::testing::ExitedWithCode(0), "");
}

// Puts a directory on the library search path of the processes the test starts (the death
// tests re-run the test program, which reads the variable as it starts).
class ScopedLibrarySearchPath {
 public:
  explicit ScopedLibrarySearchPath(const std::string& directory) {
    if (const char* old = std::getenv("LD_LIBRARY_PATH")) old_ = old;
    setenv("LD_LIBRARY_PATH", directory.c_str(), 1);
  }
  ~ScopedLibrarySearchPath() {
    if (old_)
      setenv("LD_LIBRARY_PATH", old_->c_str(), 1);
    else
      unsetenv("LD_LIBRARY_PATH");
  }

 private:
  std::optional<std::string> old_;
};

TEST(FieldoraSatellite, a_satellite_only_on_the_library_search_path_is_not_loaded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  win::testing::ScopedTempDir directory, searchPath;
  const std::string server = CopyInto(directory.Path(), FIELDORA_PATH);
  const std::string satellite = CopyInto(searchPath.Path(), FIELDORA_TEST_SATELLITE_PATH);
  ScopedLibrarySearchPath path(searchPath.Path());
  EXPECT_EXIT(LoadServerAndCheck(server, kOwnText, satellite, false), ::testing::ExitedWithCode(0),
              "");
  // The satellite is there for a search by name, as a library of that name on the path would be.
  EXPECT_EXIT(std::exit(dlopen("ResFieldora.so", RTLD_NOW | RTLD_LOCAL) ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
