// ScopedRegistryRoot: gives a test an empty registry of its own in a temporary directory, with
// no write denials and without fsync (the files are thrown away); the registry root and file
// sync before it are restored at the end, and denials cleared.
#pragma once

#include <optional>
#include <string>

#include "win/testing/ScopedTempDir.h"

namespace win::testing {

class ScopedRegistryRoot {
 public:
  ScopedRegistryRoot();
  ~ScopedRegistryRoot();
  ScopedRegistryRoot(const ScopedRegistryRoot&) = delete;
  ScopedRegistryRoot& operator=(const ScopedRegistryRoot&) = delete;

  // The directory holding the hive files.
  const std::string& Path() const { return dir_.Path(); }

 private:
  ScopedTempDir dir_;
  std::optional<std::string> previousRoot_;
  bool previousSync_;
};

}  // namespace win::testing
