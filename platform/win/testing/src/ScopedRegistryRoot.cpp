// ScopedRegistryRoot: a temporary registry root for one test.
#include "win/testing/ScopedRegistryRoot.h"

#include "win/RegistryStore.h"

namespace win::testing {

ScopedRegistryRoot::ScopedRegistryRoot()
    : previousRoot_(SetRegistryRoot(dir_.Path())), previousSync_(SetRegistryFileSync(false)) {
  ClearRegistryDenials();
}

ScopedRegistryRoot::~ScopedRegistryRoot() {
  ClearRegistryDenials();
  SetRegistryFileSync(previousSync_);
  SetRegistryRoot(previousRoot_);
}

}  // namespace win::testing
