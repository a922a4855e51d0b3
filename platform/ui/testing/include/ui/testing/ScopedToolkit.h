// ScopedToolkit: a fresh toolkit for a test (no forms, script, records or queued events) and
// the timers' clock in the test's hands; the toolkit is reset again afterwards. It sets the
// clock of the process's services: make it after, and end it before, any
// win::testing::ScopedServices of the test.
#pragma once

#include "ui/Application.h"
#include "win/Services.h"

namespace ui::testing {

class ScopedToolkit {
 public:
  ScopedToolkit() {
    App().Reset();
    win::GetServices().monotonicSeconds = [this] { return seconds_; };
  }
  ~ScopedToolkit() {
    App().Reset();
    win::GetServices().monotonicSeconds = nullptr;
  }
  ScopedToolkit(const ScopedToolkit&) = delete;
  ScopedToolkit& operator=(const ScopedToolkit&) = delete;

  // Moves the timers' clock on; due timers fire at the next DoEvents.
  void AdvanceClock(double milliseconds) { seconds_ += milliseconds / 1000.0; }

 private:
  double seconds_ = 1000.0;
};

}  // namespace ui::testing
