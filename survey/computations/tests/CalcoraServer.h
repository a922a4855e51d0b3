// Test support: Calcora registered as an installer registers it, by regsvr in a process of its
// own, on a registry root of the test's own.
#pragma once

#include <string>
#include <vector>

#include "win/testing/ScopedRegistryRoot.h"

namespace survey::testing {

// Runs regsvr with `args` on the registry under `root`; its exit status.
int RunRegsvr(const std::string& root, std::vector<std::string> args);

class ScopedCalcoraRegistration {
 public:
  ScopedCalcoraRegistration();
  bool Registered() const { return registered_; }
  // Unregisters Calcora again; true on success.
  bool Unregister();

 private:
  win::testing::ScopedRegistryRoot root_;
  bool registered_ = false;
};

}  // namespace survey::testing
