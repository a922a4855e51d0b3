/*
 * Runs the program's event loops over one queue that mixes posted callbacks with window messages,
 * alongside scripted input, painting and timers. The modal loop and the main loop do one kind of
 * work at a time and then start over, so input comes before queued events, events before painting
 * and painting before timers. When nothing is left they wait for a person, then fire timers still
 * awaiting their first tick, and at last close the form. DoEvents goes through the same kinds of
 * work once and returns.
 */
#include "ui/MessagePump.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Display.h"
#include "ui/EndRequest.h"
#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/Timer.h"
#include "ui/UserScript.h"
#include "win/Clock.h"

namespace ui {

MessagePump& Pump() {
  static MessagePump pump;
  return pump;
}

double MessagePump::NowMilliseconds() {
  return win::MonotonicSeconds() * 1000.0;
}

void MessagePump::Post(std::function<void()> event) {
  events_.push_back({std::move(event), {}});
}

void MessagePump::PostMessage(const win::MSG& message) {
  // The null callback marks the entry as a window message; RunEvents and PeekMessage tell the two
  // kinds apart by it.
  events_.push_back({nullptr, message});
}

// Searches in queue order and skips callbacks, which stay queued. Window 0 matches every window,
// and first and last both 0 match every message number.
std::optional<win::MSG> MessagePump::PeekMessage(win::HWND window, win::UINT first, win::UINT last,
                                                 win::UINT remove) {
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (it->event) continue;
    const win::MSG& message = it->message;
    if (window != 0 && message.hwnd != window) continue;
    if ((first != 0 || last != 0) && (message.message < first || message.message > last)) continue;
    // Copied before the erase, which would leave the reference dangling.
    win::MSG found = message;
    if (remove & win::PM_REMOVE) events_.erase(it);
    return found;
  }
  return std::nullopt;
}

bool MessagePump::RunEvents() {
  bool ran = false;
  DispatchChain chain;
  while (!events_.empty()) {
    // Taken off the queue before it is dispatched, so a handler that posts, peeks or runs a nested
    // loop doesn't meet this entry again. What it posts is run by this same loop.
    Queued queued = std::move(events_.front());
    events_.pop_front();
    if (queued.event) {
      Dispatch(queued.event);
    } else {
      Dispatch([&] {
        if (Control* window = ControlFromHandle(queued.message.hwnd))
          window->HandleMessage(queued.message.message, queued.message.wParam,
                                queued.message.lParam);
      });
    }
    ran = true;
  }
  return ran;
}

// True means an input was consumed, even one dropped because its window is gone or doesn't accept
// input, so the callers' loops go on to the next one.
bool MessagePump::RunInput() {
  auto input = Script().TakeInput();
  if (!input) return false;
  Control* window = ControlFromHandle(input->first);
  if (!window || !window->AcceptsInput()) {
    Records().droppedInputs.push_back(input->first);
    return true;
  }
  DispatchChain chain;
  Dispatch([&] { input->second(*window); });
  return true;
}

std::optional<double> MessagePump::NextTimerDue() const {
  std::optional<double> next;
  for (const Timer* timer : timers_) {
    if (auto due = timer->DueAt(); due && (!next || *due < *next)) next = due;
  }
  return next;
}

bool MessagePump::FireDueTimers() {
  return FireTimers(false);
}

bool MessagePump::FireStartedTimers() {
  return FireTimers(true);
}

bool MessagePump::FireTimers(bool awaitingFirstTick) {
  double now = NowMilliseconds();
  bool fired = false;
  DispatchChain chain;
  // Handlers may add or remove timers, which would invalidate iterators into timers_. A timer
  // added during the pass isn't in the copy and waits for a later pass.
  std::vector<Timer*> snapshot = timers_;
  for (Timer* timer : snapshot) {
    // A handler may have destroyed or stopped a later timer.
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
    if (!(awaitingFirstTick ? timer->AwaitsFirstTick() : timer->IsDue(now))) continue;
    timer->Fire(now);
    fired = true;
  }
  return fired;
}

void MessagePump::RemoveTimer(Timer& timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

bool MessagePump::PaintWhenIdle() {
  DispatchChain chain;
  bool painted = false;
  Dispatch([&] { painted = PaintPendingWindows(); });
  return painted;
}

int32_t MessagePump::DoEvents() {
  WaitForPerson({WaitPoint::Kind::DoEvents, nullptr});
  while (RunInput()) {
  }
  RunEvents();
  if (PaintWhenIdle()) RunEvents();
  if (FireDueTimers()) RunEvents();
  // The person sees what the events and paintings changed.
  SyncDisplay();
  return static_cast<int32_t>(App().Forms().size());
}

void MessagePump::RunModal(Form& form) {
  RunModalLoop(form);
  // The person sees the form go at once: its caller may return to a display's own dialog (a
  // lister asked for a password from inside the catalog browser), where nothing syncs, and
  // the form left drawn there would hold that dialog behind it.
  SyncDisplay();
}

void MessagePump::RunModalLoop(Form& form) {
  App().PushModal(form);
  // Pops the modal form on every way out of the loop, an exception from a handler included.
  struct PopGuard {
    Form& form;
    ~PopGuard() { App().PopModal(form); }
  } guard{form};
  DispatchChain chain;
  while (form.IsLoaded() && form.Visible()) {
    RunEndRequestHandler();
    if (auto action = Script().TakeAction(form)) {
      (*action)(form);
      continue;
    }
    if (RunInput()) continue;
    if (RunEvents()) continue;
    if (PaintWhenIdle()) continue;
    // A fired timer restarts the loop only if it left events or a scripted action behind.
    // Otherwise a timer that is due again on each pass would keep the loop from reaching the wait
    // and the close below.
    if (FireDueTimers() && (HasPendingEvents() || Script().HasActionFor(form))) continue;
    // The timer handlers just run may have hidden or unloaded the form, which must then not be
    // waited on or closed.
    if (!form.IsLoaded() || !form.Visible()) break;
    if (WaitForPerson({WaitPoint::Kind::Modal, &form})) continue;
    // Headless, a started timer ticks once before the run gives up, so deferred work runs.
    if (FireStartedTimers()) continue;
    CloseAsEscape(form);
  }
}

// Tries the cancel button, then a user's close, then hiding, each later step only if the form is
// still shown. This is what ends RunModalLoop when nobody answers.
void MessagePump::CloseAsEscape(Form& form) {
  Records().unansweredForms.push_back(form.Name());
  CommandButton* cancel = form.CancelButton();
  if (cancel && cancel->AcceptsInput()) cancel->SetValue(true);
  if (form.IsLoaded() && form.Visible()) form.UserClose();
  // A form that refuses every close still must not hold the run.
  if (form.IsLoaded() && form.Visible()) form.Hide();
}

bool MessagePump::Run(Form& mainForm) {
  DispatchChain chain;
  while (mainForm.IsLoaded()) {
    RunEndRequestHandler();
    if (auto action = Script().TakeActionForLoadedForm()) {
      action->second(*action->first);
      continue;
    }
    if (RunInput()) continue;
    if (RunEvents()) continue;
    if (PaintWhenIdle()) continue;
    if (FireDueTimers() && (HasPendingEvents() || Script().HasActionForLoadedForm())) continue;
    if (!mainForm.IsLoaded()) break;
    if (WaitForPerson({WaitPoint::Kind::Run, &mainForm})) continue;
    // Headless, a started timer ticks once before the run gives up, so deferred work runs.
    if (FireStartedTimers()) continue;
    if (!mainForm.UserClose()) {
      Records().refusedCloses.push_back(mainForm.Name());
      return false;
    }
  }
  return true;
}

// Drops queued events only; registered timers stay.
void MessagePump::Reset() {
  events_.clear();
}

}  // namespace ui
