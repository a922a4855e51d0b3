/*
 * Writes the waiting window as text, then each shown form hosted inside it under its own heading,
 * and answers at once so that a modal loop does not wait for input.
 */
#include "pagehost/PrintingDisplay.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Recorder.h"
#include "ui/WindowText.h"
#include "ui/WindowTextWriter.h"

namespace pagehost {

namespace {

// Whether `form` is a child dialog living in `window` (a page inside its frame, say).
bool LivesInPrintedWindow(const ui::Form& form, const ui::Form& window) {
  // The walk starts at the form's host, so the window itself does not count and is not printed
  // twice; a page nested several hosts deep still does.
  for (const ui::Form* host = form.HostForm(); host; host = host->HostForm())
    if (host == &window) return true;
  return false;
}

}  // namespace

bool PrintingDisplay::Wait(const ui::WaitPoint& point) {
  if (!point.form) return false;
  out_ << "[window]\n" << ui::WindowText(*point.form);
  for (const ui::Form* form : ui::App().Forms())
    if (form->IsShown() && LivesInPrintedWindow(*form, *point.form))
      out_ << "[inside]\n" << ui::WindowText(*form);
  return false;
}

std::optional<int16_t> PrintingDisplay::AskMessageBox(const ui::MessageBoxRecord& box) {
  out_ << "[message box] title=" << ui::WindowTextWriter::Quote(box.title)
       << " text=" << ui::WindowTextWriter::Quote(box.prompt) << "\n";
  return std::nullopt;
}

}  // namespace pagehost
