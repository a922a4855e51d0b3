// NoFileKinds: a name a person gives as a file to read that is no file: a FIFO, which holds a
// plain reader until someone writes to it, a device that never ends (/dev/zero), a folder, a link
// leading nowhere and a link leading to itself. Every reader refuses each at once, with the reason
// in the words of win::NoFileToOpen.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace win::testing {

// Plants each kind in turn at `path` (what was there removed first) and calls `check` with the
// reason a reader gives for it, under a trace naming the kind. The name is left free after.
inline void ForEachNoFileKind(const std::string& path,
                              const std::function<void(const std::string& reason)>& check) {
  namespace fs = std::filesystem;
  const std::string nowhere = path + ".nowhere";
  const struct {
    const char* kind;
    std::function<void()> plant;
    std::string reason;
  } kinds[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "it is a FIFO, not a file"},
      {"a device", [&] { fs::create_symlink("/dev/zero", path); }, "it is a device, not a file"},
      {"a folder", [&] { fs::create_directory(path); }, "it is a folder"},
      {"a link leading nowhere", [&] { fs::create_symlink(nowhere, path); },
       "it is a link to '" + nowhere + "', which leads nowhere"},
      {"a link to itself", [&] { fs::create_symlink(path, path); },
       "it is a link to '" + path +
           "', which cannot be reached: Too many levels of symbolic links"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    fs::remove_all(path);
    k.plant();
    check(k.reason);
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
  }
  fs::remove_all(path);
}

}  // namespace win::testing
