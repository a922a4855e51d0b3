// DialogControls: switching off a whole dialog (read-only editors).
#pragma once

#include "win/WindowMessages.h"

namespace quenta {

// Disables every child window of `dialog`, at any depth.
void DisableAllDialogControls(win::HWND dialog);

}  // namespace quenta
