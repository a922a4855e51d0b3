// EventDispatch: how the toolkit runs event handlers.
//
// The outermost handler of a chain (a user action, a queued event, a timer, a scripted action)
// runs guarded: a com::ComError or std::exception escaping it is shown in a warning box under
// the application title and the window stays open, where the Windows language runtime would end
// the program. Handlers raised from inside another handler (a selection changed by code raising
// Click) are not guarded, so the failure reaches the code that caused it, as a call would.
#pragma once

#include <functional>
#include <utility>

namespace ui {

void Dispatch(const std::function<void()>& body);

template <class... Params, class... Args>
void Raise(const std::function<void(Params...)>& slot, Args&&... args) {
  if (!slot) return;
  Dispatch([&] { slot(std::forward<Args>(args)...); });
}

// Starts a new chain for as long as it lives: the pump and the modal loop run each event they
// take as an outermost one, even when they run inside a handler (DoEvents, a modal show).
class DispatchChain {
 public:
  DispatchChain();
  ~DispatchChain();
  DispatchChain(const DispatchChain&) = delete;
  DispatchChain& operator=(const DispatchChain&) = delete;

 private:
  int savedDepth_;
};

}  // namespace ui
