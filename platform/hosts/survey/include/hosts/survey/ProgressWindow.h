// ProgressWindow: the import's progress in a window of the toolkit (the step's message, a
// progress bar and a Cancel button), shown where a display is set. Cancel, Escape and the close
// box ask the tracker to stop; the import then ends as after Ctrl-C.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/survey/ImportProgress.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace hosts {

class ProgressWindow : public ui::Form, public ProgressView {
 public:
  // `title`: the window's caption; `tracker` hears the Cancel and outlives the window's use.
  ProgressWindow(const std::string& title, ITrackCancel* tracker);

  void ShowProgress(const std::string& message, int32_t percent) override;
  void EndProgress() override;
  // Lets the toolkit take the person's input (a click on Cancel) and bring the display up to date.
  void Poll();
  // Polls when the last poll is 100 ms old: the import's progress and its tracker's checks, as
  // often as they come, cost the display no more than ten redraws a second.
  void PollWhenDue();

  ui::Label message{*this, "lblMessage"};
  ui::ProgressBar bar{*this, "prgImport"};
  ui::CommandButton cancel{*this, "cmdCancel"};

 private:
  static constexpr double kPollMilliseconds = 100;
  ITrackCancel* tracker_;
  double lastPoll_ = 0;  // the timers' clock
};

}  // namespace hosts
