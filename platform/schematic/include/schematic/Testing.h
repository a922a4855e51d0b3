// Failure injection for tests: any member of the model can be made to fail.
//
// Members are named "<Interface>.<Member>", as "IVxElementType.SetEffect" or
// "IVxDatasetLock.SetHolder", the names of com/FailureInjection.h: a test may as
// well arm them with com::testing::FailCall. A failing member returns `hr` with
// thread error information carrying `description` and the member's name as
// source, and changes nothing.
#pragma once

#include <string>

#include "com/FailureInjection.h"

namespace schematic::testing {

// `times` calls fail (-1: every call until cleared); replaces what `member` had armed.
inline void FailMember(const std::string& member, HRESULT hr, const std::string& description,
                       int times = -1) {
  com::Failures().Clear(member);
  com::testing::FailCall(member, hr, 1, times, description);
}

// Lifts every injected failure.
inline void ClearMemberFailures() {
  com::testing::ClearFailures();
}

}  // namespace schematic::testing
