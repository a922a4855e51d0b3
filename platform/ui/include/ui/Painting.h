// Painting: the update areas of windows and how they are painted.
//
// Invalidating a window (InvalidateRect, RedrawWindow) adds to its update area and is recorded
// (Records().invalidations). A shown window with an update area is painted when the pump is
// idle (DoEvents, a modal loop, Run) or at once by UpdateWindow: WM_NCPAINT when its frame was
// invalidated, then WM_PAINT, whose handler draws between BeginPaint (which sends
// WM_ERASEBKGND when an erase was asked for) and EndPaint. Each painting is recorded with what
// was drawn on its device context (Records().paints). A hidden window keeps its update area
// until it is shown. WM_PRINT makes a window draw itself into a given device context, shown or
// not, in window coordinates.
//
// Geometry is in pixels. The client area is the window less its frame (WS_BORDER one pixel,
// WS_EX_CLIENTEDGE two, on each side) and less a vertical scroll bar (WS_VSCROLL).
#pragma once

#include "win/Gdi.h"
#include "win/Painting.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace ui {

class Control;

// The client rectangle, from (0, 0); empty for a handle that names no window.
win::RECT GetClientRect(win::HWND window);
// The frame's width on each side.
int FrameWidth(const Control& window);

// Adds the rectangle (null: the whole client area) to the window's update area; with `erase`
// the background is erased before the next painting. False for a handle that names no window.
bool InvalidateRect(win::HWND window, const win::RECT* rect, bool erase);
// RDW_INVALIDATE (with RDW_ERASE, RDW_FRAME) invalidates; RDW_UPDATENOW or RDW_ERASENOW paints
// at once.
bool RedrawWindow(win::HWND window, const win::RECT* rect, win::UINT flags);
// Paints the window now when it is shown and has an update area.
bool UpdateWindow(win::HWND window);
// Takes the window's update area: the device context to draw on, the update rectangle and
// whether the background is still to be erased (WM_ERASEBKGND answered 0).
win::HDC BeginPaint(win::HWND window, win::PAINTSTRUCT* paint);
bool EndPaint(win::HWND window, const win::PAINTSTRUCT* paint);

// Paints every shown window that has an update area, in the order of their first
// invalidation; true when any was painted.
bool PaintPendingWindows();
// Forgets every update area (a fresh toolkit).
void ResetPainting();

}  // namespace ui
