// What the survey command hands a converter to show the import's progress and to ask whether to
// go on: a step progressor that draws on the terminal and in the progress window, and a cancel
// tracker that answers false once the person pressed Ctrl-C or the window's Cancel button.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "com/Object.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/StepProgressor.h"

namespace hosts {

// Ctrl-C, a kill (SIGTERM) and a closed terminal (SIGHUP) set a flag the trackers answer; a
// second one ends the process as usual.
void InstallInterruptHandler();
bool InterruptRequested();
// Clears the flag, for the next import of the process.
void ClearInterrupt();

// Where a progress is shown: told the step's message and its position within the range.
struct ProgressView {
  virtual ~ProgressView() = default;
  virtual void ShowProgress(const std::string& message, int32_t percent) = 0;
  // The import is over; a view takes its line or its window away.
  virtual void EndProgress() = 0;
};

// The progress on a terminal's standard error: one line redrawn with "\r" on a terminal, else
// one plain line per step message (a few lines for a whole import).
class TerminalProgressView : public ProgressView {
 public:
  // `records`: the file's record count, shown beside the percent (0: not shown).
  TerminalProgressView(std::ostream& out, bool terminal, int64_t records);
  void ShowProgress(const std::string& message, int32_t percent) override;
  void EndProgress() override;

 private:
  std::ostream& out_;
  bool terminal_;
  int64_t records_;
  std::string shownMessage_;
  int32_t shownPercent_ = -1;
  bool drawn_ = false;
};

// The step progressor a host hands in through the tracker: it keeps the values as the headless
// one does and tells its views whenever the message or the percent shown changes.
class HostProgressor : public surveycore::StepProgressor {
 public:
  HRESULT SetMessage(const com::Bstr& message) override;
  HRESULT Show() override;
  HRESULT SetMinRange(int32_t minimum) override;
  HRESULT SetMaxRange(int32_t maximum) override;
  // Step moves through SetPosition, so a step is told too.
  HRESULT SetPosition(int32_t position) override;

  // The views are the caller's and outlive the progressor's use.
  void AddView(ProgressView* view) { views_.push_back(view); }
  void EndProgress();
  int32_t Percent();

 private:
  void Tell();

  std::string toldMessage_;
  int32_t toldPercent_ = 0;  // nothing is told before the first message or move
  std::vector<ProgressView*> views_;
};

// The host's cancel tracker: Continue answers false after Cancel (the window's button), Ctrl-C
// or the display going away (ui::DisplayGone). Before answering it lets `poll` run (the window
// takes the person's clicks there).
class HostTracker : public surveycore::CancelTracker {
 public:
  HRESULT Continue(VARIANT_BOOL* goOn) override;

  void SetPoll(std::function<void()> poll) { poll_ = std::move(poll); }

 private:
  std::function<void()> poll_;
};

}  // namespace hosts
