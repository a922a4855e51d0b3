// The subclassing hooks as the toolkit's windows use them: every message sent to a window goes
// through its hooks, and a window's hooks go with the window.
#pragma once

#include <functional>

#include "ui/Subclassing.h"

namespace ui {

// Runs the message through the hooks attached for it, around or instead of `ownHandling` (the
// window's own procedure); without hooks, `ownHandling` alone.
win::LRESULT RouteThroughHooks(win::HWND window, win::UINT message, win::WPARAM wParam,
                               win::LPARAM lParam,
                               const std::function<win::LRESULT()>& ownHandling);
// Drops every hook of a window that is gone.
void ForgetHooksOf(win::HWND window);

}  // namespace ui
