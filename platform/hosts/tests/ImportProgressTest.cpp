// The survey host's progress: the terminal line, the progressor's percent and the tracker's
// answers to the Cancel button and to Ctrl-C.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/survey/ImportProgress.h"

namespace import_progress {

struct Shown {
  std::string message;
  int32_t percent;
};

// The steps an import shows: a repeated step is drawn once.
const std::vector<Shown> kSteps = {{"Analyzing File", 0},
                                   {"Analyzing File", 40},
                                   {"Analyzing File", 40},
                                   {"Merging survey points", 0},
                                   {"Merging survey points", 100}};

// The bar has 30 cells, so 40 % fills 12 of them. On a terminal each redraw goes back to the
// line's start with \r and ends with ESC[K, which erases what a longer earlier line left;
// EndProgress then leaves the line blank. Elsewhere only a change of message prints, so the five
// steps give two lines.
TEST(TerminalProgressView, redraws_one_line_on_a_terminal_and_prints_each_step_once_elsewhere) {
  struct Case {
    bool terminal;
    std::string expected;
  };
  auto bar = [](size_t filled) {
    return "[" + std::string(filled, '#') + std::string(30 - filled, ' ') + "]";
  };
  const std::vector<Case> cases = {
      {true, "\rAnalyzing File " + bar(0) + " 0% of 12 records\x1b[K" + "\rAnalyzing File " +
                 bar(12) + " 40% of 12 records\x1b[K" + "\rMerging survey points " + bar(0) +
                 " 0% of 12 records\x1b[K" + "\rMerging survey points " + bar(30) +
                 " 100% of 12 records\x1b[K" + "\r\x1b[K"},
      {false, "Analyzing File\nMerging survey points\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    hosts::TerminalProgressView view(out, c.terminal, 12);
    for (const Shown& step : kSteps) view.ShowProgress(step.message, step.percent);
    view.EndProgress();
    EXPECT_EQ(out.str(), c.expected) << "terminal " << c.terminal;
  }
}

struct RecordingView : hosts::ProgressView {
  void ShowProgress(const std::string& message, int32_t percent) override {
    shown.push_back(message + " " + std::to_string(percent));
  }
  void EndProgress() override { shown.push_back("end"); }
  std::vector<std::string> shown;
};

TEST(HostProgressor, tells_its_views_each_new_message_or_percent_of_the_range) {
  com::ComPtr<hosts::HostProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  RecordingView view;
  progressor->AddView(&view);
  progressor->SetMinRange(100);
  progressor->SetMaxRange(300);
  progressor->SetMessage("Reading");
  progressor->SetStepValue(50);
  // The percent counts from the minimum and is cut to a whole number: 150 in 100 to 300 is 25, and
  // a step of 50 makes it 200, or 50. From 201 the next steps give 251, shown as 75, and 301, held
  // at 300 and shown as 100.
  progressor->SetPosition(150);
  progressor->Step();
  progressor->SetPosition(201);  // still 50 %
  progressor->Step();
  progressor->Step();  // no further than the maximum
  progressor->EndProgress();
  EXPECT_EQ(view.shown, (std::vector<std::string>{"Reading 0", "Reading 25", "Reading 50",
                                                  "Reading 75", "Reading 100", "end"}));
}

TEST(HostTracker, stops_after_the_cancel_button_or_ctrl_c_and_polls_first) {
  com::ComPtr<hosts::HostTracker> tracker;
  ASSERT_EQ(com::MakeObject(&tracker), S_OK);
  int polls = 0;
  tracker->SetPoll([&] { ++polls; });
  VARIANT_BOOL goOn = VARIANT_FALSE;
  ASSERT_EQ(tracker->Continue(&goOn), S_OK);
  EXPECT_EQ(goOn, VARIANT_TRUE);
  tracker->Cancel();
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_FALSE);
  // Without the reset the cancel above would still answer false, and the check after the signal
  // would prove nothing.
  tracker->Reset();

  hosts::InstallInterruptHandler();
  // The handler must be in place by now, as SIGINT's default action would end the test process.
  std::raise(SIGINT);
  EXPECT_TRUE(hosts::InterruptRequested());
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_FALSE);
  // The interrupt request and the signal's handler belong to the whole process, so both are put
  // back for the tests that run after this one.
  hosts::ClearInterrupt();
  std::signal(SIGINT, SIG_DFL);
  // One poll for each Continue so far; the call with a null pointer comes after the count.
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(tracker->Continue(nullptr), E_POINTER);
}

}  // namespace import_progress
