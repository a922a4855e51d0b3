// Test support: Calcora registered as an installer registers it, by regsvr in a process of its
// own, on a registry root of the test's own.
#pragma once

#include "hosts/testing/ServerRegistration.h"

namespace survey::testing {

class ScopedCalcoraRegistration : public hosts::testing::ScopedServerRegistration {
 public:
  ScopedCalcoraRegistration() : ScopedServerRegistration(CALCORA_PATH) {}
};

}  // namespace survey::testing
