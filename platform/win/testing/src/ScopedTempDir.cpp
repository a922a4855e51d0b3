// ScopedTempDir: mkdtemp under the system's temporary directory.
#include "win/testing/ScopedTempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace win::testing {

ScopedTempDir::ScopedTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the real
  // path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

ScopedTempDir::~ScopedTempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace win::testing
