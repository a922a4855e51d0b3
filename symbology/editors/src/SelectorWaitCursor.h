// The hourglass while the selector refills its list or its styles.
#pragma once

#include "ui/Application.h"

namespace symbology {

class SelectorWaitCursor {
 public:
  SelectorWaitCursor() : previous_(ui::App().MousePointer()) {
    ui::App().SetMousePointer(kHourglass);
  }
  ~SelectorWaitCursor() { ui::App().SetMousePointer(previous_); }
  SelectorWaitCursor(const SelectorWaitCursor&) = delete;
  SelectorWaitCursor& operator=(const SelectorWaitCursor&) = delete;

 private:
  static constexpr int16_t kHourglass = 11;
  int16_t previous_;
};

}  // namespace symbology
