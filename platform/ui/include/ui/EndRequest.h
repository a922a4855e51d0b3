// EndRequest: what the pump does when the program is asked to end by a signal (win/EndSignals.h).
// A program that ends at such a request sets a handler, which the pump runs at its next turn,
// outside the signal handler; without one the program's own loop looks at the request.
#pragma once

#include <functional>

namespace ui {

// One handler, null for none. It ends the process.
void SetEndRequestHandler(std::function<void()> handler);
// Runs the handler when an end was asked for and one is set.
void RunEndRequestHandler();

}  // namespace ui
