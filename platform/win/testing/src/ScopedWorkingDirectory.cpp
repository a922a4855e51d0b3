/*
 * Moves the whole process to another directory and back, so overlapping instances must end in
 * reverse order.
 */
#include "win/testing/ScopedWorkingDirectory.h"

namespace win::testing {

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  // Keeps a failed return from throwing in a destructor.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace win::testing
