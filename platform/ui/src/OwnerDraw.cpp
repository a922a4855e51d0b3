/*
 * Carries owner-draw requests from a control to its container and back to the control. The Send
 * functions fill a Windows structure and hand it to the container as a message; ReflectToChild,
 * called for a container, finds the child meant and calls its OwnerDrawnItems method. A control
 * without a container gets the call directly. The structures live on the sender's stack, so a
 * handler must not keep their address.
 */
#include "ui/OwnerDraw.h"

#include "OwnerDrawMessages.h"
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace ui {
namespace {

// The control whose WM_MEASUREITEM is on its way: the message names the control by id alone,
// and controls made by code may share id 0.
thread_local Control* measuring = nullptr;

// The child of `container` with that handle that draws its own items, or null.
OwnerDrawnItems* OwnerDrawnChild(Control& container, win::HWND handle) {
  Control* child = ControlFromHandle(handle);
  // Only a direct child is accepted; a handle from elsewhere in the window tree is left to others.
  if (!child || child->Container() != &container) return nullptr;
  return dynamic_cast<OwnerDrawnItems*>(child);
}

// Prefers the control now being measured, if its container and id both match. Otherwise the first
// child with the id is taken, but not for id 0, which several children may share.
OwnerDrawnItems* MeasuredChild(Control& container, win::UINT id) {
  if (measuring && measuring->Container() == &container &&
      static_cast<win::UINT>(measuring->ControlId()) == id) {
    return dynamic_cast<OwnerDrawnItems*>(measuring);
  }
  for (Control* child : container.Children()) {
    if (static_cast<win::UINT>(child->ControlId()) == id && id != 0)
      return dynamic_cast<OwnerDrawnItems*>(child);
  }
  return nullptr;
}

// Needs a container; the Send functions deal with its absence before calling this.
win::LRESULT SendToOwner(Control& control, win::UINT message, win::LPARAM lParam) {
  return control.Container()->HandleMessage(message, static_cast<win::WPARAM>(control.ControlId()),
                                            lParam);
}

}  // namespace

// These defaults do nothing, so a control overrides just the requests it cares about.
void OwnerDrawnItems::DrawItem(const win::DRAWITEMSTRUCT&) {}

void OwnerDrawnItems::MeasureItem(win::MEASUREITEMSTRUCT&) {}

void OwnerDrawnItems::DeleteItem(const win::DELETEITEMSTRUCT&) {}

void SendDrawItem(Control& control, win::UINT type, win::UINT item, win::UINT action,
                  win::UINT state, win::HDC dc, const win::RECT& rect, uintptr_t data) {
  win::DRAWITEMSTRUCT draw;
  draw.CtlType = type;
  draw.CtlID = static_cast<win::UINT>(control.ControlId());
  draw.itemID = item;
  draw.itemAction = action;
  draw.itemState = state;
  draw.hwndItem = control.hWnd();
  draw.hDC = dc;
  draw.rcItem = rect;
  draw.itemData = data;
  if (!control.Container()) {
    if (auto* self = dynamic_cast<OwnerDrawnItems*>(&control)) self->PreDrawItem(draw);
    return;
  }
  SendToOwner(control, win::WM_DRAWITEM, reinterpret_cast<win::LPARAM>(&draw));
}

win::UINT SendMeasureItem(Control& control, win::UINT type, win::UINT item, win::UINT height,
                          uintptr_t data) {
  win::MEASUREITEMSTRUCT measure;
  measure.CtlType = type;
  measure.CtlID = static_cast<win::UINT>(control.ControlId());
  measure.itemID = item;
  // Doubles as the default: a height of 16 that no handler changes is returned as 16.
  measure.itemHeight = height;
  measure.itemData = data;
  // A handler may cause another control to be measured before this one is done. Restore then
  // brings back the outer control, also when a handler throws.
  Control* previous = measuring;
  measuring = &control;
  struct Restore {
    Control* previous;
    ~Restore() { measuring = previous; }
  } restore{previous};
  if (!control.Container()) {
    if (auto* self = dynamic_cast<OwnerDrawnItems*>(&control)) self->MeasureItem(measure);
  } else {
    SendToOwner(control, win::WM_MEASUREITEM, reinterpret_cast<win::LPARAM>(&measure));
  }
  return measure.itemHeight;
}

void SendDeleteItem(Control& control, win::UINT type, win::UINT item, uintptr_t data) {
  win::DELETEITEMSTRUCT deleted;
  deleted.CtlType = type;
  deleted.CtlID = static_cast<win::UINT>(control.ControlId());
  deleted.itemID = item;
  deleted.hwndItem = control.hWnd();
  deleted.itemData = data;
  if (!control.Container()) {
    if (auto* self = dynamic_cast<OwnerDrawnItems*>(&control)) self->DeleteItem(deleted);
    return;
  }
  SendToOwner(control, win::WM_DELETEITEM, reinterpret_cast<win::LPARAM>(&deleted));
}

// An empty result means no child took the message, which leaves its handling to the caller; 1
// reports it as handled.
std::optional<win::LRESULT> ReflectToChild(Control& container, win::UINT message,
                                           win::WPARAM wParam, win::LPARAM lParam) {
  // For the messages below lParam is a structure's address or a window handle, so zero leaves
  // nothing to work with.
  if (lParam == 0) return std::nullopt;
  switch (message) {
    case win::WM_DRAWITEM: {
      const auto& draw = *reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
      OwnerDrawnItems* child = OwnerDrawnChild(container, draw.hwndItem);
      if (!child) return std::nullopt;
      child->PreDrawItem(draw);
      return 1;
    }
    case win::WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam);
      // Unlike the other two structures, this one has no window handle, so the child is found by
      // id.
      OwnerDrawnItems* child = MeasuredChild(container, measure.CtlID);
      if (!child) return std::nullopt;
      child->MeasureItem(measure);
      return 1;
    }
    case win::WM_DELETEITEM: {
      const auto& deleted = *reinterpret_cast<const win::DELETEITEMSTRUCT*>(lParam);
      OwnerDrawnItems* child = OwnerDrawnChild(container, deleted.hwndItem);
      if (!child) return std::nullopt;
      child->DeleteItem(deleted);
      return 1;
    }
    case win::WM_VKEYTOITEM: {
      // Here lParam is the list box's handle, not an address. The low word of wParam is the key
      // and the high word the caret position, and the list's own answer is returned instead of 1.
      Control* child = ControlFromHandle(static_cast<win::HWND>(lParam));
      auto* list = dynamic_cast<ListBox*>(child);
      if (!list || child->Container() != &container) return std::nullopt;
      return list->VKeyToItem(win::LOWORD(wParam), win::HIWORD(wParam));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace ui
