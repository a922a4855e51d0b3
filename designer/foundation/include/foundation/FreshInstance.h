// The project editor's commands use a window through its default instance and let it go
// afterwards, so that the next use starts with a fresh one.
#pragma once

#include "ui/Application.h"

namespace designer {

// Runs `use` on the default instance of `Window`, then discards the instance, also when `use`
// fails.
template <class Window, class Use>
void UsingFreshInstance(Use&& use) {
  Window& window = ui::App().DefaultInstance<Window>();
  try {
    use(window);
  } catch (...) {
    ui::App().DiscardDefaultInstance<Window>();
    throw;
  }
  ui::App().DiscardDefaultInstance<Window>();
}

}  // namespace designer
