/*
 * Connects tests with the operations: FailCall scripts a failure under an operation's name, and
 * ScriptedResult takes it there, giving S_OK when none is due.
 */
#include "ScriptedFailures.h"

#include "com/FailureInjection.h"
#include "surveycore/Failures.h"

namespace surveycore {

HRESULT ScriptedResult(const char* operation) {
  auto failure = com::TakeFailure(operation);
  return failure ? failure->hr : S_OK;
}

namespace testing {

void FailCall(const std::string& operation, HRESULT hr, int nth) {
  com::testing::FailCall(operation, hr, nth);
}

void ClearFailures() {
  com::testing::ClearFailures();
}

}  // namespace testing
}  // namespace surveycore
