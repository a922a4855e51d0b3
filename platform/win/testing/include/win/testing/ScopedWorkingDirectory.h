// ScopedWorkingDirectory: the process runs from a directory of its own for a while, and from the
// one before after it.
#pragma once

#include <filesystem>
#include <string>

namespace win::testing {

class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& path);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace win::testing
