// TestRegistryGuard: a test process never writes the user's registry. Unless the environment
// names a registry root, the whole process uses a temporary one, removed at exit, and so do the
// programs it starts (the variable is set for them); tests that need a clean registry still
// take a ScopedRegistryRoot each.
#include <cstdlib>
#include <memory>

#include "win/RegistryStore.h"
#include "win/testing/ScopedTempDir.h"

namespace {

struct TestRegistryGuard {
  TestRegistryGuard() {
    if (std::getenv("CORVANE_REGISTRY_ROOT")) return;
    dir = std::make_unique<win::testing::ScopedTempDir>();
    ::setenv("CORVANE_REGISTRY_ROOT", dir->Path().c_str(), 1);
    win::SetRegistryFileSync(false);
  }
  std::unique_ptr<win::testing::ScopedTempDir> dir;
};

const TestRegistryGuard guard;

}  // namespace
