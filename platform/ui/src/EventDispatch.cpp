/*
 * Runs event handlers so that a failure is shown once, by the outermost Dispatch, while nested
 * calls let it pass up through the handlers that raised them. The shared depth counter tells the
 * two apart.
 */
#include "ui/EventDispatch.h"

#include <exception>
#include <string>

#include "com/ComError.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace ui {

namespace {

int depth = 0;

struct DepthGuard {
  DepthGuard() { ++depth; }
  ~DepthGuard() { --depth; }
};

void ShowFailure(const std::string& description) {
  MsgBox(description, vbExclamation);
}

}  // namespace

void Dispatch(const std::function<void()>& body) {
  if (depth > 0) {
    DepthGuard guard;
    body();
    return;
  }
  // The text is kept until the guard is gone: the message box then opens at depth 0, and events
  // raised while it is open report their own failures.
  std::string failure;
  {
    DepthGuard guard;
    try {
      body();
      return;
    } catch (const com::ComError& e) {
      failure = e.Description();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  ShowFailure(failure);
}

// Starts a fresh chain: within its life the next Dispatch counts as outermost and shows its
// failures instead of throwing them to the code below. The destructor puts the old depth back.
DispatchChain::DispatchChain() : savedDepth_(depth) {
  depth = 0;
}

DispatchChain::~DispatchChain() {
  depth = savedDepth_;
}

}  // namespace ui
