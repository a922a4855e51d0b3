// TestRegistryGuard: a test process never writes the user's registry. Unless the environment
// names a registry root, the whole process uses a temporary one, removed at exit; tests that
// need a clean registry still take a ScopedRegistryRoot each.
#include <cstdlib>
#include <memory>

#include "win/RegistryStore.h"
#include "win/testing/ScopedTempDir.h"

namespace {

struct TestRegistryGuard {
  TestRegistryGuard() {
    if (std::getenv("CORVANE_REGISTRY_ROOT")) return;
    dir = std::make_unique<win::testing::ScopedTempDir>();
    win::SetRegistryRoot(dir->Path());
    win::SetRegistryFileSync(false);
  }
  std::unique_ptr<win::testing::ScopedTempDir> dir;
};

const TestRegistryGuard guard;

}  // namespace
