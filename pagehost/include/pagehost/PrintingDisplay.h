// PrintingDisplay: the headless run's display. Nobody answers, so every window closes as by
// Escape, as without a display; each window the host waits on and each message box is printed
// first, in the toolkit's text rendering, so a person or a script sees what would have shown.
#pragma once

#include <optional>
#include <ostream>

#include "ui/Display.h"

namespace pagehost {

class PrintingDisplay : public ui::Display {
 public:
  explicit PrintingDisplay(std::ostream& out) : out_(out) {}

  void Sync() override {}
  bool Wait(const ui::WaitPoint& point) override;
  std::optional<int16_t> AskMessageBox(const ui::MessageBoxRecord& box) override;

 private:
  std::ostream& out_;
};

}  // namespace pagehost
