/*
 * Hooks a window's destroy and scroll messages and turns the scroll ones into events. Attach and
 * Detach go through the same message list, and hWnd_ is 0 while nothing is attached.
 */
#include "foundation/SubClass.h"

#include "foundation/IgnoringFailures.h"
#include "ui/EventDispatch.h"

namespace designer {

namespace {

constexpr win::UINT kMessages[] = {win::WM_DESTROY, win::WM_HSCROLL, win::WM_VSCROLL};

}  // namespace

SubClass::~SubClass() {
  // An exception leaving a destructor would end the program.
  IgnoringFailures("detaching the hooks", [this] { Detach(); });
}

void SubClass::Attach(int32_t hWnd) {
  // One window at a time: the earlier one is released first.
  Detach();
  for (win::UINT message : kMessages) ui::AttachMessage(*this, hWnd, message);
  hWnd_ = hWnd;
}

void SubClass::Detach() {
  // Makes repeated calls harmless, such as the destructor running after WM_DESTROY has already
  // detached.
  if (hWnd_ == 0) return;
  for (win::UINT message : kMessages) ui::DetachMessage(*this, hWnd_, message);
  hWnd_ = 0;
}

int32_t SubClass::MsgResponse() {
  const win::UINT message = ui::CurrentMessage();
  for (win::UINT handled : kMessages) {
    if (message == handled) return ui::emrPostProcess;
  }
  return ui::emrConsume;
}

void SubClass::SetMsgResponse(int32_t) {}

win::LRESULT SubClass::WindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) {
  switch (ui::CurrentMessage()) {
    case win::WM_DESTROY:
      // A destroyed window is never left attached.
      Detach();
      break;
    case win::WM_HSCROLL:
      ui::Raise(HScroll);
      break;
    case win::WM_VSCROLL:
      ui::Raise(VScroll);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace designer
