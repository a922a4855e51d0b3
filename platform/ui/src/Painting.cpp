/*
 * Keeps a pending update area for each invalidated window and turns it into paint messages sent
 * straight to the control. InvalidateRect and RedrawWindow grow the area and log the request;
 * UpdateWindow, RedrawWindow and PaintPendingWindows take it and have the control handle WM_PAINT.
 * The area reaches BeginPaint through the Painting() map, and EndPaint records what was drawn.
 * Both maps are plain static data without a lock, so all calls have to come from one thread.
 */
#include "ui/Painting.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Recorder.h"
#include "win/Screen.h"

namespace ui {
namespace {

// `erase` makes BeginPaint send WM_ERASEBKGND, and `frame` makes Paint send WM_NCPAINT first.
struct UpdateArea {
  win::RECT rect;
  bool erase = false;
  bool frame = false;
};

// Update areas by window, and the windows in the order of their first invalidation.
struct Updates {
  // Both members hold the same handles: Invalidate adds to the two together, and TakeArea removes
  // from the two together.
  std::map<win::HWND, UpdateArea> areas;
  std::vector<win::HWND> order;
};

Updates& Pending() {
  static Updates updates;
  return updates;
}

// An empty rectangle adds nothing. Otherwise the result is the bounding box: {0,0,10,10} and
// {20,5,30,15} give {0,0,30,15}, which also covers pixels in neither.
win::RECT Union(const win::RECT& a, const win::RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

std::optional<UpdateArea> TakeArea(win::HWND window) {
  Updates& updates = Pending();
  auto found = updates.areas.find(window);
  if (found == updates.areas.end()) return std::nullopt;
  UpdateArea area = found->second;
  // The entry goes before any handler runs, so an invalidation made while painting starts a new
  // area instead of being lost.
  updates.areas.erase(found);
  updates.order.erase(std::remove(updates.order.begin(), updates.order.end(), window),
                      updates.order.end());
  return area;
}

void Invalidate(win::HWND window, const win::RECT& rect, bool erase, bool frame) {
  Updates& updates = Pending();
  auto [it, added] = updates.areas.try_emplace(window);
  if (added) updates.order.push_back(window);
  it->second.rect = Union(it->second.rect, rect);
  it->second.erase = it->second.erase || erase;
  it->second.frame = it->second.frame || frame;
}

// The area being painted, between WM_PAINT's start and BeginPaint.
std::map<win::HWND, UpdateArea>& Painting() {
  static std::map<win::HWND, UpdateArea> painting;
  return painting;
}

void Paint(Control& window, const UpdateArea& area) {
  if (area.frame) window.HandleMessage(win::WM_NCPAINT, 1, 0);
  Painting()[window.hWnd()] = area;
  window.HandleMessage(win::WM_PAINT, 0, 0);
  // A WM_PAINT handler that never called BeginPaint leaves the area validated, as the default
  // handling does.
  Painting().erase(window.hWnd());
}

// The visibility test comes before TakeArea, so a hidden window keeps its area until it is painted
// after being shown.
bool PaintNow(win::HWND handle) {
  Control* window = ControlFromHandle(handle);
  if (!window || !window->IsShown()) return false;
  std::optional<UpdateArea> area = TakeArea(handle);
  if (!area) return false;
  Paint(*window, *area);
  return true;
}

}  // namespace

int FrameWidth(const Control& window) {
  int width = 0;
  if (window.WindowStyle() & win::WS_BORDER) width += 1;
  if (window.ExStyle() & win::WS_EX_CLIENTEDGE) width += 2;
  return width;
}

win::RECT GetClientRect(win::HWND handle) {
  const Control* window = ControlFromHandle(handle);
  if (!window) return {};
  if (const auto* form = dynamic_cast<const Form*>(window)) {
    const bool pixels = form->ScaleMode() == 3;
    return {0, 0, pixels ? form->ScaleWidth() : form->ScaleWidth() / win::TwipsPerPixelX(),
            pixels ? form->ScaleHeight() : form->ScaleHeight() / win::TwipsPerPixelY()};
  }
  const int frame = FrameWidth(*window);
  // The frame takes its width on both sides: 1500 twips at 15 per pixel with a client edge leave
  // 100 - 2 * 2 = 96 pixels.
  int width = window->Width() / win::TwipsPerPixelX() - 2 * frame;
  if (window->WindowStyle() & win::WS_VSCROLL) width -= win::GetSystemMetrics(win::SM_CXVSCROLL);
  const int height = window->Height() / win::TwipsPerPixelY() - 2 * frame;
  return {0, 0, std::max(0, width), std::max(0, height)};
}

bool InvalidateRect(win::HWND window, const win::RECT* rect, bool erase) {
  if (!ControlFromHandle(window)) return false;
  Records().invalidations.push_back(
      {window, rect ? std::optional<win::RECT>(*rect) : std::nullopt, erase});
  Invalidate(window, rect ? *rect : GetClientRect(window), erase, false);
  return true;
}

bool RedrawWindow(win::HWND window, const win::RECT* rect, win::UINT flags) {
  if (!ControlFromHandle(window)) return false;
  if (flags & win::RDW_INVALIDATE) {
    const bool erase = (flags & win::RDW_ERASE) != 0;
    Records().invalidations.push_back(
        {window, rect ? std::optional<win::RECT>(*rect) : std::nullopt, erase});
    Invalidate(window, rect ? *rect : GetClientRect(window), erase, (flags & win::RDW_FRAME) != 0);
  }
  // Either flag runs the full paint, and only if an area is pending, perhaps from an earlier call.
  if (flags & (win::RDW_UPDATENOW | win::RDW_ERASENOW)) PaintNow(window);
  return true;
}

bool UpdateWindow(win::HWND window) {
  if (!ControlFromHandle(window)) return false;
  PaintNow(window);
  return true;
}

win::HDC BeginPaint(win::HWND handle, win::PAINTSTRUCT* paint) {
  Control* window = ControlFromHandle(handle);
  if (!window || !paint) return 0;
  UpdateArea area;
  // Within Paint the area waits in Painting(); a call from elsewhere takes the pending area, which
  // validates the window.
  if (auto found = Painting().find(handle); found != Painting().end()) {
    area = found->second;
    Painting().erase(found);
  } else if (std::optional<UpdateArea> pending = TakeArea(handle)) {
    area = *pending;
  }
  paint->hdc = win::GetDC(handle);
  paint->rcPaint = area.rect;
  paint->fErase = false;
  if (area.erase) {
    // A handler that returns 0 has not erased the background, so fErase leaves that to the caller.
    paint->fErase = window->HandleMessage(win::WM_ERASEBKGND, paint->hdc, 0) == 0;
  }
  return paint->hdc;
}

bool EndPaint(win::HWND window, const win::PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return false;
  // The calls are read from the device context before it is released.
  Records().paints.push_back(
      {window, paint->rcPaint, paint->fErase, win::RecordedCalls(paint->hdc)});
  win::ReleaseDC(window, paint->hdc);
  return true;
}

bool PaintPendingWindows() {
  bool painted = false;
  // A copy, because TakeArea changes the order during the loop. A window first invalidated during
  // the pass waits for the next call.
  const std::vector<win::HWND> order = Pending().order;
  for (win::HWND window : order) {
    if (!ControlFromHandle(window)) {
      TakeArea(window);
      continue;
    }
    // PaintNow stands on the left so that it runs even when `painted` is already true.
    painted = PaintNow(window) || painted;
  }
  return painted;
}

void ResetPainting() {
  Pending() = {};
  Painting().clear();
}

}  // namespace ui
