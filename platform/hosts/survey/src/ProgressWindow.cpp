#include "hosts/survey/ProgressWindow.h"

#include "ui/MessagePump.h"

namespace hosts {

ProgressWindow::ProgressWindow(const std::string& title, ITrackCancel* tracker)
    : ui::Form("frmImportProgress"), tracker_(tracker) {
  SetCaption(title);
  SetBorderStyle(3);  // a fixed dialog
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6000, 1900);
  message.Move(240, 180, 5400, 300);
  bar.Move(240, 540, 5400, 330);
  cancel.Move(4440, 1020, 1200, 375);
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
  cancel.OnClick = [this] {
    tracker_->Cancel();
    cancel.SetEnabled(false);
    message.SetCaption("Cancelling...");
  };
  // The close box cancels too, and the window stays until the import has wound down.
  OnQueryUnload = [this](int16_t& stay, int16_t /*unloadMode*/) {
    if (!Visible()) return;
    tracker_->Cancel();
    stay = 1;
  };
}

void ProgressWindow::ShowProgress(const std::string& text, int32_t percent) {
  const bool shown = Visible();
  if (!shown) ui::Form::Show();
  // A new step shows at once, as a long computation without progress may follow it.
  const bool newStep = cancel.Enabled() && text != message.Caption();
  if (cancel.Enabled()) message.SetCaption(text);
  bar.SetValue(percent);
  if (!shown || newStep)
    Poll();
  else
    PollWhenDue();
}

void ProgressWindow::EndProgress() {
  Hide();
  Poll();
}

void ProgressWindow::Poll() {
  lastPoll_ = ui::MessagePump::NowMilliseconds();
  ui::DoEvents();
}

void ProgressWindow::PollWhenDue() {
  if (ui::MessagePump::NowMilliseconds() - lastPoll_ >= kPollMilliseconds) Poll();
}

}  // namespace hosts
