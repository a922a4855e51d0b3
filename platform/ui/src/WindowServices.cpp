/*
 * Offers window functions in the style of the Windows API on top of the Control tree. A handle is
 * first turned into its control, and an unknown handle gives a zero, false or empty result instead
 * of an error. Callers work in pixels while controls store twips, so coordinates are converted on
 * the way in and out. Sent messages reach the control at once, posted ones wait in the pump. Popup
 * menus take their choice from a queued answer and are recorded.
 */
#include "ui/WindowServices.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "MessageBoxRun.h"
#include "PointInRect.h"
#include "ui/Application.h"
#include "ui/Dialog.h"
#include "ui/Display.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {
namespace {

win::HWND HandleOf(const Control* control) {
  return control ? control->hWnd() : 0;
}

int32_t PixelsToTwipsX(int pixels) {
  return pixels * win::TwipsPerPixelX();
}
int32_t PixelsToTwipsY(int pixels) {
  return pixels * win::TwipsPerPixelY();
}

// The window's rectangle in pixels within its parent's client area.
win::RECT PixelRect(const Control& control) {
  win::RECT rect;
  rect.left = control.Left() / win::TwipsPerPixelX();
  rect.top = control.Top() / win::TwipsPerPixelY();
  // The edges are converted, not the width, so neighbours that touch in twips also touch in
  // pixels. At 15 twips per pixel, a left of 10 and a width of 20 give the edges 0 and 2.
  rect.right = (control.Left() + control.Width()) / win::TwipsPerPixelX();
  rect.bottom = (control.Top() + control.Height()) / win::TwipsPerPixelY();
  return rect;
}

// The window a window lies in: its container, or the parent window of a child dialog.
const Control* ParentOf(const Control& control) {
  // The container comes first; only a dialog without one falls back to its parent window, and any
  // other window ends the chain.
  if (control.Container()) return control.Container();
  const auto* dialog = dynamic_cast<const Dialog*>(&control);
  return dialog ? ControlFromHandle(dialog->ParentWindow()) : nullptr;
}

// The screen position of the window's client origin, in pixels.
win::POINT ScreenOrigin(const Control& control) {
  win::POINT origin;
  // Begins with the control itself, so its own offset is included. At 15 twips per pixel, a button
  // at 300 in a form at 1500 gives 20 + 100 = 120.
  for (const Control* at = &control; at; at = ParentOf(*at)) {
    origin.x += at->Left() / win::TwipsPerPixelX();
    origin.y += at->Top() / win::TwipsPerPixelY();
  }
  return origin;
}

// The shared cursor position, returned by reference so that it can be both read and set.
win::POINT& Cursor() {
  static win::POINT cursor;
  return cursor;
}

win::HWND& Capture() {
  static win::HWND capture = 0;
  return capture;
}

// Menu texts are compared and recorded without their marks, so "&Open" is chosen as "Open".
std::string WithoutAccessKey(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '&') plain += c;
  return plain;
}

const win::MenuItem* FindChoice(const std::vector<win::MenuItem>& items,
                                const PopupChoice& choice) {
  constexpr win::UINT kUnavailable = win::MF_GRAYED | win::MF_DISABLED;
  for (const win::MenuItem& item : items) {
    // An item with a sub-menu can't be chosen itself; the search goes into it and then on to the
    // next item.
    if (!item.items.empty()) {
      if (const win::MenuItem* inner = FindChoice(item.items, choice)) return inner;
      continue;
    }
    // Items without an id and greyed or disabled ones are passed over, so a choice naming one
    // finds nothing unless a later item matches.
    if (item.id == 0 || (item.flags & kUnavailable)) continue;
    if (const auto* id = std::get_if<int32_t>(&choice)) {
      if (static_cast<win::UINT>(*id) == item.id) return &item;
    } else if (win::CompareNoCase(std::get<std::string>(choice), WithoutAccessKey(item.text)) ==
               0) {
      return &item;
    }
  }
  return nullptr;
}

// The rows of a menu of commands, its sub-menus' rows after their parent row.
void AddPopupRows(PopupRequest& request, const std::vector<win::MenuItem>& items, int32_t parent) {
  for (const win::MenuItem& item : items) {
    request.rows.push_back(WithoutAccessKey(item.text));
    request.states.push_back({static_cast<int32_t>(item.id), parent,
                              !(item.flags & (win::MF_GRAYED | win::MF_DISABLED)),
                              (item.flags & win::MF_CHECKED) != 0, true});
    // The row just pushed is the parent, so its index is the size less one. An item with two
    // sub-items at the start gives rows 0, 1 and 2, and the last two carry parent 0. Top rows
    // carry -1.
    AddPopupRows(request, item.items, static_cast<int32_t>(request.rows.size()) - 1);
  }
}

}  // namespace

win::LRESULT SendMessage(win::HWND window, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam) {
  Control* control = ControlFromHandle(window);
  return control ? control->HandleMessage(message, wParam, lParam) : 0;
}

bool PostMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // The window is checked when the message is posted. If it is gone by the time of dispatch,
  // SendMessage finds no control and returns 0.
  if (!ControlFromHandle(window)) return false;
  Pump().PostMessage({window, message, wParam, lParam});
  return true;
}

bool PeekMessage(win::MSG* message, win::HWND window, win::UINT first, win::UINT last,
                 win::UINT remove) {
  std::optional<win::MSG> found = Pump().PeekMessage(window, first, last, remove);
  if (!found) return false;
  // The output is optional; with null the caller only learns whether a message was found.
  if (message) *message = *found;
  return true;
}

win::LRESULT DispatchMessage(const win::MSG& message) {
  return SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

// Searches direct children only, and the first one with the id wins.
win::HWND GetDlgItem(win::HWND dialog, int id) {
  Control* parent = ControlFromHandle(dialog);
  if (!parent) return 0;
  for (Control* child : parent->Children())
    if (child->ControlId() == id) return child->hWnd();
  return 0;
}

int GetDlgCtrlID(win::HWND window) {
  Control* control = ControlFromHandle(window);
  return control ? control->ControlId() : 0;
}

win::LONG GetWindowLong(win::HWND window, int index) {
  Control* control = ControlFromHandle(window);
  if (!control) return 0;
  switch (index) {
    case win::GWL_STYLE: {
      // Visibility and enabling live in the control's own state, so these two bits are dropped
      // from the stored style and set again from that state.
      win::DWORD style = control->WindowStyle() & ~(win::WS_VISIBLE | win::WS_DISABLED);
      if (control->Visible()) style |= win::WS_VISIBLE;
      if (!control->Enabled()) style |= win::WS_DISABLED;
      return static_cast<win::LONG>(style);
    }
    case win::GWL_EXSTYLE:
      return static_cast<win::LONG>(control->ExStyle());
    case win::GWL_ID:
      return control->ControlId();
    default:
      return 0;
  }
}

win::LONG SetWindowLong(win::HWND window, int index, win::LONG value) {
  Control* control = ControlFromHandle(window);
  if (!control) return 0;
  // Read before anything changes, since each successful path returns the previous value.
  const win::LONG old = GetWindowLong(window, index);
  if (index == win::GWL_ID) {
    control->SetControlId(value);
    return old;
  }
  // An id is set above without any message; an index that is neither an id nor a style is refused
  // here.
  if (index != win::GWL_STYLE && index != win::GWL_EXSTYLE) return 0;
  win::STYLESTRUCT change{static_cast<win::DWORD>(old), static_cast<win::DWORD>(value)};
  const auto address = reinterpret_cast<win::LPARAM>(&change);
  // The handler gets the address of the structure and may alter the new style, which is why the
  // code below applies change.styleNew rather than value.
  control->HandleMessage(win::WM_STYLECHANGING, static_cast<win::WPARAM>(index), address);
  if (index == win::GWL_STYLE) {
    // The two state bits go through SetEnabled and SetVisible instead, in keeping with how
    // GetWindowLong reads them.
    control->SetWindowStyle(change.styleNew & ~(win::WS_VISIBLE | win::WS_DISABLED));
    control->SetEnabled((change.styleNew & win::WS_DISABLED) == 0);
    control->SetVisible((change.styleNew & win::WS_VISIBLE) != 0);
  } else {
    control->SetExStyle(change.styleNew);
  }
  // Sent only when the new style is in force, so a handler that queries the window sees it.
  control->HandleMessage(win::WM_STYLECHANGED, static_cast<win::WPARAM>(index), address);
  return old;
}

bool SetWindowPos(win::HWND window, win::HWND insertAfter, int x, int y, int cx, int cy,
                  win::UINT flags) {
  Control* control = ControlFromHandle(window);
  if (!control) return false;
  // Of the z-order, only the topmost band is kept (a form's TopMost).
  auto* form = dynamic_cast<Form*>(control);
  if (form && !(flags & win::SWP_NOZORDER) &&
      (insertAfter == win::HWND_TOPMOST || insertAfter == win::HWND_NOTOPMOST)) {
    form->SetTopMost(insertAfter == win::HWND_TOPMOST);
  }
  // Each pair that the flags exclude keeps its current twips, which avoids a rounding trip through
  // pixels. One Move then applies position and size together.
  const int32_t left = (flags & win::SWP_NOMOVE) ? control->Left() : PixelsToTwipsX(x);
  const int32_t top = (flags & win::SWP_NOMOVE) ? control->Top() : PixelsToTwipsY(y);
  const int32_t width = (flags & win::SWP_NOSIZE) ? control->Width() : PixelsToTwipsX(cx);
  const int32_t height = (flags & win::SWP_NOSIZE) ? control->Height() : PixelsToTwipsY(cy);
  control->Move(left, top, width, height);
  if (flags & win::SWP_SHOWWINDOW) control->SetVisible(true);
  if (flags & win::SWP_HIDEWINDOW) control->SetVisible(false);
  return true;
}

win::RECT GetWindowRect(win::HWND window) {
  Control* control = ControlFromHandle(window);
  if (!control) return {};
  // The rectangle on screen: its parent's client origin on screen added.
  win::RECT rect = PixelRect(*control);
  // A window without a parent is already placed in screen pixels, so nothing is added.
  if (const Control* parent = ParentOf(*control)) {
    const win::POINT origin = ScreenOrigin(*parent);
    rect.left += origin.x;
    rect.right += origin.x;
    rect.top += origin.y;
    rect.bottom += origin.y;
  }
  return rect;
}

win::HWND SetParent(win::HWND child, win::HWND parent) {
  Control* control = ControlFromHandle(child);
  Control* container = ControlFromHandle(parent);
  // Only a window that already has a container can be moved to another, since the old one's handle
  // is the result.
  if (!control || !container || !control->Container()) return 0;
  const win::HWND old = HandleOf(control->Container());
  control->SetContainer(*container);
  return old;
}

win::HWND GetParent(win::HWND window) {
  Control* control = ControlFromHandle(window);
  return control ? HandleOf(ParentOf(*control)) : 0;
}

win::HWND GetWindow(win::HWND window, win::UINT command) {
  Control* control = ControlFromHandle(window);
  if (!control) return 0;
  if (command == win::GW_CHILD)
    return control->Children().empty() ? 0 : control->Children().front()->hWnd();
  // The remaining commands ask about siblings, which a window without a container doesn't have.
  if (!control->Container()) return 0;
  const std::vector<Control*>& level = control->Container()->Children();
  const auto at = std::find(level.begin(), level.end(), control);
  switch (command) {
    case win::GW_HWNDLAST:
      return level.back()->hWnd();
    case win::GW_HWNDNEXT:
      // The order of siblings is that of the container's child list; stepping past either end
      // gives 0.
      return at + 1 < level.end() ? (*(at + 1))->hWnd() : 0;
    case win::GW_HWNDPREV:
      return at > level.begin() ? (*(at - 1))->hWnd() : 0;
    default:
      return 0;
  }
}

win::HWND ChildWindowFromPoint(win::HWND parent, win::POINT point) {
  Control* control = ControlFromHandle(parent);
  if (!control) return 0;
  // The point is relative to the parent, so its client area starts at 0, 0.
  const win::RECT client{0, 0, control->Width() / win::TwipsPerPixelX(),
                         control->Height() / win::TwipsPerPixelY()};
  if (!Holds(client, point)) return 0;
  // Where children overlap, the first in the list is returned. A point inside the parent but in no
  // child gives the parent itself, and one outside gives 0.
  for (Control* child : control->Children())
    if (Holds(PixelRect(*child), point)) return child->hWnd();
  return parent;
}

void EnumChildWindows(win::HWND parent, const std::function<bool(win::HWND)>& callback) {
  Control* control = ControlFromHandle(parent);
  if (!control) return;
  // Visits each child before its own children. A false from the callback is passed up through
  // every level and ends the whole walk. The std::function gives the lambda a name by which it can
  // call itself.
  const std::function<bool(const Control&)> walk = [&](const Control& level) {
    for (Control* child : level.Children()) {
      if (!callback(child->hWnd()) || !walk(*child)) return false;
    }
    return true;
  };
  walk(*control);
}

// The result is whether the window was disabled before, not whether the call succeeded.
bool EnableWindow(win::HWND window, bool enable) {
  Control* control = ControlFromHandle(window);
  if (!control) return false;
  const bool wasDisabled = !control->Enabled();
  control->SetEnabled(enable);
  return wasDisabled;
}

bool IsWindowEnabled(win::HWND window) {
  Control* control = ControlFromHandle(window);
  return control && control->Enabled();
}

// Every command except hiding shows the window, and the result is its earlier visibility.
bool ShowWindow(win::HWND window, int command) {
  Control* control = ControlFromHandle(window);
  if (!control) return false;
  const bool wasVisible = control->Visible();
  control->SetVisible(command != win::SW_HIDE);
  return wasVisible;
}

bool IsWindowVisible(win::HWND window) {
  Control* control = ControlFromHandle(window);
  return control && control->Visible();
}

bool SetWindowText(win::HWND window, std::string_view text) {
  // A string_view need not end in a null character, but the message passes a plain C string. The
  // copy supplies the end and lives until the synchronous send returns.
  const std::string copy(text);
  return SendMessage(window, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(copy.c_str())) != 0;
}

std::string GetWindowText(win::HWND window) {
  Control* control = ControlFromHandle(window);
  if (!control) return "";
  // A text box keeps its content apart from the caption, so it is asked first.
  if (auto* edit = dynamic_cast<TextBox*>(control)) return edit->Text();
  return control->Caption();
}

bool ClientToScreen(win::HWND window, win::POINT* point) {
  const Control* control = ControlFromHandle(window);
  if (!control || !point) return false;
  // Includes the window's own offset, so the point counts from the window's corner. ScreenToClient
  // subtracts the same origin and undoes this exactly.
  const win::POINT origin = ScreenOrigin(*control);
  point->x += origin.x;
  point->y += origin.y;
  return true;
}

bool ScreenToClient(win::HWND window, win::POINT* point) {
  const Control* control = ControlFromHandle(window);
  if (!control || !point) return false;
  const win::POINT origin = ScreenOrigin(*control);
  point->x -= origin.x;
  point->y -= origin.y;
  return true;
}

bool GetCursorPos(win::POINT* point) {
  if (!point) return false;
  *point = Cursor();
  return true;
}

bool SetCursorPos(win::POINT point) {
  Cursor() = point;
  return true;
}

win::HWND SetCapture(win::HWND window) {
  // An unknown handle stores 0 and so ends any capture. The result is the previous handle as
  // stored, even if its window is gone.
  return std::exchange(Capture(), ControlFromHandle(window) ? window : 0);
}

bool ReleaseCapture() {
  Capture() = 0;
  return true;
}

win::HWND GetCapture() {
  // Nothing here clears the capture when a window is destroyed, so a stale handle is dropped on
  // the next query.
  if (Capture() != 0 && !ControlFromHandle(Capture())) Capture() = 0;
  return Capture();
}

bool MessageBeep(win::UINT type) {
  Records().beeps.push_back(type);
  return true;
}

int MessageBoxEx(win::HWND owner, std::string_view text, std::string_view caption, win::UINT type,
                 win::WORD language) {
  // An empty caption is replaced by "Error" before the record is built. The icon is then cut out
  // of the combined type flags.
  MessageBoxRecord record = MessageBoxOf(text, static_cast<int32_t>(type),
                                         caption.empty() ? "Error" : std::string(caption));
  record.icon = static_cast<int32_t>(type & win::MB_ICONMASK);
  record.owner = owner;
  record.language = language;
  return RunMessageBox(std::move(record));
}

int TrackPopupMenu(const std::vector<win::MenuItem>& items, win::UINT flags, int x, int y,
                   win::HWND owner, std::string_view menuName) {
  PopupRecord record;
  record.menu = std::string(menuName);
  record.x = x;
  record.y = y;
  record.rows = items;
  const win::MenuItem* chosen = nullptr;
  PopupRequest request{record.menu, {}, x, y, {}};
  AddPopupRows(request, items, -1);
  // The outer optional tells whether there was an answer at all, the inner one whether a row was
  // picked. A dismissed menu is thus recorded as answered with nothing chosen.
  if (auto choice = TakePopupAnswer(request)) {
    record.answered = true;
    if (*choice) chosen = FindChoice(items, **choice);
  }
  if (chosen) {
    record.chosen = static_cast<int32_t>(chosen->id);
    record.chosenCaption = WithoutAccessKey(chosen->text);
  }
  // Stored before the command is sent, so a menu opened by the command's handler is recorded after
  // this one.
  Records().popups.push_back(record);
  const int command = chosen ? static_cast<int>(chosen->id) : 0;
  // With this flag the caller gets the id and no message is sent. Otherwise the owner receives the
  // command, and the result only says whether something was chosen: picking id 40 returns 40 in
  // the first case and 1 in the second.
  if (flags & win::TPM_RETURNCMD) return command;
  if (command != 0)
    SendMessage(owner, win::WM_COMMAND, win::MAKEWPARAM(static_cast<win::WORD>(command), 0), 0);
  return command != 0 ? 1 : 0;
}

void AppendMenu(std::vector<win::MenuItem>& menu, win::UINT flags, win::UINT id,
                std::string_view text) {
  // A separator is stored as a default item, and the id and text passed with it are ignored.
  if (flags & win::MF_SEPARATOR) {
    menu.push_back({});
    return;
  }
  menu.push_back({id, std::string(text), flags, {}});
}

}  // namespace ui
