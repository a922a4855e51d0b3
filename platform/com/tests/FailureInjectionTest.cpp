/*
 * Tests failures that are armed by operation name. A helper takes repeatedly from a FailureSet and
 * writes one character for each call, so the table can put a plan next to its effect. The last
 * test uses the process-wide set instead, and clears it at the end because it outlives the test.
 */
#include "com/FailureInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/ComError.h"

namespace {

// The outcome of successive calls of "Op": '.' runs, 'X' fails with E_FAIL, 'A' with E_ABORT.
std::string Calls(com::FailureSet& set, int count) {
  std::string outcome;
  for (int i = 0; i < count; ++i) {
    auto failure = set.Take("Op");
    outcome += !failure ? '.' : failure->hr == E_ABORT ? 'A' : 'X';
  }
  return outcome;
}

TEST(FailureSet, fails_the_calls_armed) {
  struct Case {
    const char* what;
    std::function<void(com::FailureSet&)> arm;
    const char* outcome;
  };
  // After the operation and the code, Arm takes the first call to fail and the number of calls
  // that fail from there, both 1 if left out. So 2, 2 fails calls 2 and 3, a count of -1 has no
  // end, and 0 fails none.
  const Case cases[] = {
      {"nothing armed", [](com::FailureSet&) {}, "......"},
      {"the next call", [](com::FailureSet& s) { s.Arm("Op", E_FAIL); }, "X....."},
      {"the third call", [](com::FailureSet& s) { s.Arm("Op", E_FAIL, 3); }, "..X..."},
      {"two calls from the second", [](com::FailureSet& s) { s.Arm("Op", E_FAIL, 2, 2); },
       ".XX..."},
      {"every call", [](com::FailureSet& s) { s.Arm("Op", E_FAIL, 1, -1); }, "XXXXXX"},
      {"no call", [](com::FailureSet& s) { s.Arm("Op", E_FAIL, 1, 0); }, "......"},
      {"another operation", [](com::FailureSet& s) { s.Arm("Other", E_FAIL); }, "......"},
      {"plans take turns",
       [](com::FailureSet& s) {
         // A plan starts counting when the one before it is used up. E_FAIL takes call 1, the S_OK
         // plan lets call 2 run, and the E_ABORT plan counts calls 3 and 4 and fails the second of
         // these, call 4.
         s.Arm("Op", E_FAIL);
         s.Arm("Op", S_OK);
         s.Arm("Op", E_ABORT, 2);
       },
       "X..A.."},
      {"cleared",
       [](com::FailureSet& s) {
         s.Arm("Op", E_FAIL, 1, -1);
         s.Clear("Op");
       },
       "......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    com::FailureSet set;
    c.arm(set);
    EXPECT_EQ(Calls(set, 6), c.outcome);
  }
}

TEST(FailureSet, a_process_wide_failure_throws_with_its_description) {
  com::testing::FailCall("IThing.Do", E_ACCESSDENIED, 1, 1, "Access is denied.");
  // Stays armed and unused until ClearFailures, so the last check shows that clearing removed it.
  com::testing::FailCall("IThing.Undo", E_FAIL);
  try {
    com::ThrowIfInjected("IThing.Do");
    ADD_FAILURE() << "no failure thrown";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), E_ACCESSDENIED);
    EXPECT_EQ(e.Description(), "Access is denied.");
    EXPECT_EQ(e.Source(), "IThing.Do");
  }
  // The plan covered a single call, which the throw above used up.
  EXPECT_NO_THROW(com::ThrowIfInjected("IThing.Do"));
  com::testing::ClearFailures();
  EXPECT_TRUE(com::Failures().Empty());
  EXPECT_NO_THROW(com::ThrowIfInjected("IThing.Undo"));
}

}  // namespace
