// ScopedRegistryRoot: gives a test an empty registry of its own in a temporary directory, with
// no write denials; the registry root and denials before it are restored at the end.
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
  std::optional<std::string> previous_;
};

}  // namespace win::testing
