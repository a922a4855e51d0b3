/*
 * Tests the wrapper that runs a step, swallows its exception and records it under the step's name.
 * The failures are kept in a list of limited length and also written to the log when recording is
 * on and a log file is named. Both the program state and the kept list outlive a test, so the
 * fixture clears them before and after.
 */
#include "foundation/IgnoringFailures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "foundation/Start.h"
#include "win/testing/FileText.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace ignoring_failures_test {

class IgnoringFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Start::Reset();
    ClearIgnoredFailures();
  }
  void TearDown() override {
    Start::Reset();
    ClearIgnoredFailures();
  }
  win::testing::ScopedTempDir dir_;
};

TEST_F(IgnoringFailuresTest, a_failure_is_kept_under_the_steps_name_and_the_next_step_runs) {
  bool nextRan = false;
  IgnoringFailures("placing the button", [] { throw std::runtime_error("no window"); });
  IgnoringFailures("the next step", [&] { nextRan = true; });
  EXPECT_TRUE(nextRan);
  // The record pairs the step's name with the exception's message, and the step that succeeded
  // adds nothing.
  EXPECT_EQ(IgnoredFailures(), (std::vector<IgnoredFailure>{{"placing the button", "no window"}}));
}

// The log needs both the switch and a file name. The cases turn off one at a time.
TEST_F(IgnoringFailuresTest, the_open_log_gets_a_line_per_failure_and_a_closed_one_nothing) {
  struct Case {
    const char* name;
    bool enabled;
    bool named;
    const char* written;
  } cases[] = {
      {"open", true, true, "-- Ignored     - reading the state: refused\r\n"},
      {"recording off", false, true, nullptr},
      {"no log file", true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file, so a line written by an earlier case cannot hide a wrong result.
    const std::string log = dir_.File(std::string(c.name) + ".log");
    Start::Program().g_bLogEnabled = c.enabled;
    Start::Program().g_sLogFile = c.named ? log : std::string();
    IgnoringFailures("reading the state", [] { throw std::runtime_error("refused"); });
    if (c.written) {
      EXPECT_EQ(win::testing::FileText(log), c.written);
    } else {
      EXPECT_FALSE(std::filesystem::exists(log));
    }
    // The failure is kept in memory even when nothing reaches the log.
    EXPECT_EQ(IgnoredFailures().size(), 1u);
    // Without this the next case would count two failures.
    ClearIgnoredFailures();
  }
}

TEST_F(IgnoringFailuresTest, a_step_that_succeeds_leaves_no_trace) {
  IgnoringFailures("a quiet step", [] {});
  EXPECT_TRUE(IgnoredFailures().empty());
}

// Two failures more than the limit push out the two oldest, "0" and "1". With a limit of 3, the
// messages 0 to 4 would leave 2, 3 and 4.
TEST_F(IgnoringFailuresTest, only_the_latest_failures_are_kept) {
  for (size_t i = 0; i < kKeptIgnoredFailures + 2; ++i) {
    IgnoringFailures("step", [i] { throw std::runtime_error(std::to_string(i)); });
  }
  const std::vector<IgnoredFailure> kept = IgnoredFailures();
  // A fatal check, because front() and back() below need a list that is not empty.
  ASSERT_EQ(kept.size(), kKeptIgnoredFailures);
  EXPECT_EQ(kept.front().message, "2");
  EXPECT_EQ(kept.back().message, std::to_string(kKeptIgnoredFailures + 1));
}

}  // namespace ignoring_failures_test
}  // namespace designer
