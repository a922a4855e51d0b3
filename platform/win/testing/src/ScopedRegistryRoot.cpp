// ScopedRegistryRoot: a temporary registry root for one test.
#include "win/testing/ScopedRegistryRoot.h"

#include "win/RegistryStore.h"

namespace win::testing {

ScopedRegistryRoot::ScopedRegistryRoot() : previous_(SetRegistryRoot(dir_.Path())) {
  ClearRegistryDenials();
}

ScopedRegistryRoot::~ScopedRegistryRoot() {
  ClearRegistryDenials();
  SetRegistryRoot(previous_);
}

}  // namespace win::testing
