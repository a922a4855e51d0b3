// ScopedServices: injected services at their defaults for the test, and again after it.
#pragma once

#include "win/Services.h"

namespace win::testing {

class ScopedServices {
 public:
  ScopedServices() { ResetServices(); }
  ~ScopedServices() { ResetServices(); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  Services& operator*() const { return GetServices(); }
  Services* operator->() const { return &GetServices(); }
};

}  // namespace win::testing
