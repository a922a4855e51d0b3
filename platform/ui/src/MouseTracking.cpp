/*
 * Remembers at most one window that asked to be told when the mouse leaves it; a newer request
 * replaces the older.
 */
#include "ui/MouseTracking.h"

#include <utility>

#include "ui/Control.h"
#include "ui/WindowServices.h"

namespace ui {
namespace {

win::HWND& TrackedWindow() {
  static win::HWND tracked = 0;
  return tracked;
}

}  // namespace

bool TrackMouseEvent(const win::TRACKMOUSEEVENT& request) {
  if (!(request.dwFlags & win::TME_LEAVE)) return true;
  if (request.dwFlags & win::TME_CANCEL) {
    if (TrackedWindow() == request.hwndTrack) TrackedWindow() = 0;
    return true;
  }
  if (!ControlFromHandle(request.hwndTrack)) return false;
  TrackedWindow() = request.hwndTrack;
  return true;
}

void MouseMovedOverWindow(win::HWND window) {
  if (TrackedWindow() == 0 || TrackedWindow() == window) return;
  // Cleared before sending, so a request yields one leave message and the handler can ask for
  // tracking again.
  const win::HWND left = std::exchange(TrackedWindow(), 0);
  if (ControlFromHandle(left)) SendMessage(left, win::WM_MOUSELEAVE);
}

}  // namespace ui
