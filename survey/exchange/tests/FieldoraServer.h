// Test support: Fieldora registered as an installer registers it, by regsvr in a process of its
// own, on a registry root of the test's own; Calcora beside it on request, since the data
// objects create its survey coordinate by class identifier.
#pragma once

#include "com/Object.h"
#include "hosts/testing/ServerRegistration.h"

namespace survey::testing {

class ScopedFieldoraRegistration : public hosts::testing::ScopedServerRegistration {
 public:
  ScopedFieldoraRegistration() : ScopedServerRegistration(FIELDORA_PATH) {}

  // Registers Calcora on the same registry root; true when it succeeded.
  bool RegisterCalcora() { return RegisterAlso(CALCORA_PATH); }
};

// Objects of every COM class alive in the process.
inline long LiveComObjects() {
  return com::detail::LiveObjectCount();
}

}  // namespace survey::testing
