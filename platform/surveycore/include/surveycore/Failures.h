// Failures on demand: a test makes a later call of a named operation of the survey core fail
// with a code it chooses ("SurveyDataMerger.Merge", "InsertCache.Store", "Survey.CheckPosition",
// ... as each class's header names them): the survey core's names in the one failure injection
// of com/FailureInjection.h.
#pragma once

#include <string>

#include "com/HResult.h"

namespace surveycore::testing {

// The `nth` call of `operation` from now on fails with `hr`; the others run as usual.
void FailCall(const std::string& operation, HRESULT hr, int nth = 1);
// Takes back every failure not yet given.
void ClearFailures();

}  // namespace surveycore::testing
