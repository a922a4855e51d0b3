// Mouse-leave tracking (TrackMouseEvent with TME_LEAVE): a window that asks is sent
// WM_MOUSELEAVE once, when the user's mouse next moves over another window; the request then
// ends, so a window asks again each time the mouse comes back.
#pragma once

#include "win/WindowMessages.h"

namespace win {

inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_CANCEL = 0x80000000;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = 0;
  DWORD dwHoverTime = 0;
};

}  // namespace win

namespace ui {

// TME_LEAVE for a window asks for its WM_MOUSELEAVE (one window at a time, as there is one
// mouse); with TME_CANCEL it withdraws the request. False for a handle that names no window.
bool TrackMouseEvent(const win::TRACKMOUSEEVENT& request);
// The toolkit's part: the user's mouse moved over `window`.
void MouseMovedOverWindow(win::HWND window);

}  // namespace ui
