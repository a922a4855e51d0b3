// Test support: Fieldora registered as an installer registers it, by regsvr in a process of its
// own, on a registry root of the test's own.
#pragma once

#include "hosts/testing/ServerRegistration.h"

namespace survey::testing {

class ScopedFieldoraRegistration : public hosts::testing::ScopedServerRegistration {
 public:
  ScopedFieldoraRegistration() : ScopedServerRegistration(FIELDORA_PATH) {}
};

}  // namespace survey::testing
