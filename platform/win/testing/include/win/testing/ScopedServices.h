// ScopedServices: injected services at their defaults for the test, and again after it, except
// that Sleep returns at once and is recorded, so no test waits for a back-off.
#pragma once

#include <vector>

#include "win/Services.h"

namespace win::testing {

class ScopedServices {
 public:
  ScopedServices() {
    ResetServices();
    GetServices().sleep = [this](DWORD milliseconds) { sleeps_.push_back(milliseconds); };
  }
  ~ScopedServices() { ResetServices(); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  Services& operator*() const { return GetServices(); }
  Services* operator->() const { return &GetServices(); }

  // The durations Sleep was called with, in order.
  const std::vector<DWORD>& Sleeps() const { return sleeps_; }

 private:
  std::vector<DWORD> sleeps_;
};

}  // namespace win::testing
