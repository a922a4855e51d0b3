// MessagePump: the one place where queued events, timers and scripted actions run.
//
// Windows with an update area are painted here once the queued events have run (Painting.h).
// Timers fire only from here (DoEvents, a modal show, Run), never inside the handler that was
// running when they fell due, on the clock of win::MonotonicSeconds (injectable). Nothing waits:
// when no event, due timer or scripted action is left, the timers started and not yet fired
// fire once each (the person's next act comes after them, however fast the machine), then a
// modal form closes as by Escape and Run closes the main window as a user would, so a headless
// run always ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "win/WindowMessages.h"

namespace ui {

class Form;
class Timer;

class MessagePump {
 public:
  // Queues an event to run, in order, from the pump.
  void Post(std::function<void()> event);
  // Queues a message for its window; it runs in turn with the events (PostMessage).
  void PostMessage(const win::MSG& message);
  // The first queued message for the window (any window for 0) within the range (0, 0: any),
  // removed from the queue with PM_REMOVE (PeekMessage).
  std::optional<win::MSG> PeekMessage(win::HWND window, win::UINT first, win::UINT last,
                                      win::UINT remove);
  bool HasPendingEvents() const { return !events_.empty(); }

  // Runs the queued events (and those they queue), then the timers that are due, once each; with
  // a display, first the person's input so far, and at the end a sync. Returns the number of
  // loaded forms, as DoEvents does on Windows.
  int32_t DoEvents();

  // Runs the program until its main form unloads: scripted actions for loaded forms, queued
  // events and due timers; when none is left, closes the main form by its close box. Returns
  // false when the main form refused to close and was left loaded.
  bool Run(Form& mainForm);

  // Current time of the timers' clock in milliseconds.
  static double NowMilliseconds();
  // When the next enabled timer falls due (the timers' clock), for a display that waits.
  std::optional<double> NextTimerDue() const;

  void Reset();

 private:
  friend class Form;
  friend class Timer;
  void RunModal(Form& form);
  // Runs the form's input, events and waits until it closes.
  void RunModalLoop(Form& form);
  void CloseAsEscape(Form& form);
  // Runs (or drops) the first input a display queued; true when there was one.
  bool RunInput();
  // Runs queued events; true when any ran.
  bool RunEvents();
  // Paints the windows with an update area, as a handler chain; true when any was painted.
  bool PaintWhenIdle();
  // Fires the due timers once each; true when any fired.
  bool FireDueTimers();
  // Fires, due or not, the timers awaiting their first tick; true when any fired.
  bool FireStartedTimers();
  bool FireTimers(bool awaitingFirstTick);
  void AddTimer(Timer& timer) { timers_.push_back(&timer); }
  void RemoveTimer(Timer& timer);

  // An event or a posted message.
  struct Queued {
    std::function<void()> event;
    win::MSG message;
  };
  std::deque<Queued> events_;
  std::vector<Timer*> timers_;
};

MessagePump& Pump();

// DoEvents, as on Windows.
inline int32_t DoEvents() {
  return Pump().DoEvents();
}

}  // namespace ui
