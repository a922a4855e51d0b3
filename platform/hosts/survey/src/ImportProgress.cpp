/*
 * Carries an import's progress from the converter to the views, and the person's wish to stop back
 * to it. Each setter of the progressor stores its value in the base class and then calls Tell,
 * which passes message and percent to the views only if one of them changed. In the other
 * direction, the tracker turns an end signal or a lost display into a cancel when the converter
 * asks whether to go on.
 */
#include "hosts/survey/ImportProgress.h"

#include <algorithm>

#include "com/OutParam.h"
#include "ui/DisplayLoss.h"
#include "win/EndSignals.h"

namespace hosts {
namespace {

constexpr int kProgressBarWidth = 30;

}  // namespace

void InstallInterruptHandler() {
  // A kill and a closed terminal end the import as Ctrl-C does: through its undo, never midway.
  win::InstallEndSignalHandlers();
}

bool InterruptRequested() {
  return win::EndRequested();
}

void ClearInterrupt() {
  win::ClearEndRequest();
}

TerminalProgressView::TerminalProgressView(std::ostream& out, bool terminal, int64_t records)
    : out_(out), terminal_(terminal), records_(records) {}

void TerminalProgressView::ShowProgress(const std::string& message, int32_t percent) {
  // Only the last message is remembered, so one that returns after a different message is written
  // again.
  if (!terminal_) {
    // A log or a pipe gets each step once, not every percent.
    if (message.empty() || message == shownMessage_) return;
    shownMessage_ = message;
    out_ << message << "\n" << std::flush;
    return;
  }
  if (message == shownMessage_ && percent == shownPercent_) return;
  shownMessage_ = message;
  shownPercent_ = percent;
  // Whole-number division rounds down: 50 percent fills 15 of the 30 places and 99 fills 29, so
  // the bar is full only at 100. The percent must lie within 0 to 100, or one of the two string
  // lengths below turns negative before its cast to size_t.
  const int filled = percent * kProgressBarWidth / 100;
  std::string line = message + " [" + std::string(static_cast<size_t>(filled), '#') +
                     std::string(static_cast<size_t>(kProgressBarWidth - filled), ' ') + "] " +
                     std::to_string(percent) + "%";
  if (records_ > 0) line += " of " + std::to_string(records_) + " records";
  // Carriage return, the line, then clear what a longer line before left.
  out_ << "\r" << line << "\x1b[K" << std::flush;
  drawn_ = true;
}

void TerminalProgressView::EndProgress() {
  if (terminal_ && drawn_) out_ << "\r\x1b[K" << std::flush;
  drawn_ = false;
}

HRESULT HostProgressor::SetMessage(const com::Bstr& message) {
  StepProgressor::SetMessage(message);
  Tell();
  return S_OK;
}

HRESULT HostProgressor::Show() {
  StepProgressor::Show();
  Tell();
  return S_OK;
}

HRESULT HostProgressor::SetMinRange(int32_t minimum) {
  StepProgressor::SetMinRange(minimum);
  Tell();
  return S_OK;
}

HRESULT HostProgressor::SetMaxRange(int32_t maximum) {
  StepProgressor::SetMaxRange(maximum);
  Tell();
  return S_OK;
}

HRESULT HostProgressor::SetPosition(int32_t position) {
  StepProgressor::SetPosition(position);
  Tell();
  return S_OK;
}

int32_t HostProgressor::Percent() {
  int32_t minimum = 0, maximum = 0, position = 0;
  MinRange(&minimum);
  MaxRange(&maximum);
  Position(&position);
  if (maximum <= minimum) return 0;
  // Widened to 64 bits because the difference of two int32_t values, and that difference times
  // 100, can exceed 32 bits. Position 50 in a range of 0 to 200 gives 25.
  const int64_t done = static_cast<int64_t>(position) - minimum;
  const int64_t range = static_cast<int64_t>(maximum) - minimum;
  return static_cast<int32_t>(std::clamp<int64_t>(done * 100 / range, 0, 100));
}

void HostProgressor::Tell() {
  com::Bstr shown;
  Message(&shown);
  const std::string message = shown.str();
  const int32_t percent = Percent();
  if (message == toldMessage_ && percent == toldPercent_) return;
  // Stored before the views are called, so a call that comes back here from a view with unchanged
  // values returns early.
  toldMessage_ = message;
  toldPercent_ = percent;
  for (ProgressView* view : views_) view->ShowProgress(message, percent);
}

void HostProgressor::EndProgress() {
  for (ProgressView* view : views_) view->EndProgress();
}

HRESULT HostTracker::Continue(VARIANT_BOOL* goOn) {
  // Polling comes first so that a Cancel click taken in during this poll already counts in the
  // answer given below.
  if (poll_) poll_();
  if (InterruptRequested() || ui::DisplayGone()) Cancel();
  return CancelTracker::Continue(goOn);
}

}  // namespace hosts
