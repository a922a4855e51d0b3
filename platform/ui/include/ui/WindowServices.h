// WindowServices: the window services by handle: messages sent and posted, styles, placement,
// parents and children, enabling and showing, texts, mouse capture, beeps, message boxes with
// an owner and popup menus answered by command id.
//
// Windows of a level are in creation order (a dialog's template order): GW_CHILD is the first,
// GW_HWNDLAST the last, and ChildWindowFromPoint takes the first that holds the point. Pixels
// are the screen's (win::TwipsPerPixelX and Y).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace ui {

// The window's answer; 0 for a handle that names no window.
win::LRESULT SendMessage(win::HWND window, win::UINT message, win::WPARAM wParam = 0,
                         win::LPARAM lParam = 0);
// Queues the message for the pump; false for a handle that names no window.
bool PostMessage(win::HWND window, win::UINT message, win::WPARAM wParam = 0,
                 win::LPARAM lParam = 0);
// The first queued message for the window (0: any) within the range (0, 0: any); PM_REMOVE
// takes it from the queue. False when none is queued.
bool PeekMessage(win::MSG* message, win::HWND window, win::UINT first, win::UINT last,
                 win::UINT remove);
win::LRESULT DispatchMessage(const win::MSG& message);

// The child of the dialog with that control id, 0 when none.
win::HWND GetDlgItem(win::HWND dialog, int id);
int GetDlgCtrlID(win::HWND window);
// GWL_STYLE (with WS_VISIBLE and WS_DISABLED from the window's state), GWL_EXSTYLE, GWL_ID.
win::LONG GetWindowLong(win::HWND window, int index);
// A style change is offered to the window first (WM_STYLECHANGING with a STYLESTRUCT whose new
// style the window may change), then made and told (WM_STYLECHANGED). Returns the old value.
win::LONG SetWindowLong(win::HWND window, int index, win::LONG value);
// Of the z-order, HWND_TOPMOST and HWND_NOTOPMOST set a form's TopMost.
bool SetWindowPos(win::HWND window, win::HWND insertAfter, int x, int y, int cx, int cy,
                  win::UINT flags);
// The window's rectangle in screen pixels.
win::RECT GetWindowRect(win::HWND window);
// Moves the window into another parent; returns the old parent (0 on failure).
win::HWND SetParent(win::HWND child, win::HWND parent);
win::HWND GetParent(win::HWND window);
// GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDLAST; 0 when there is none.
win::HWND GetWindow(win::HWND window, win::UINT command);
// The first child holding the point of the parent's client area; the parent itself when none
// does, 0 outside it.
win::HWND ChildWindowFromPoint(win::HWND parent, win::POINT point);
// Every descendant, depth first, until the callback answers false.
void EnumChildWindows(win::HWND parent, const std::function<bool(win::HWND)>& callback);
// Returns whether the window was disabled before.
bool EnableWindow(win::HWND window, bool enable);
bool IsWindowEnabled(win::HWND window);
// Returns whether the window was visible before.
bool ShowWindow(win::HWND window, int command);
bool IsWindowVisible(win::HWND window);
bool SetWindowText(win::HWND window, std::string_view text);
// An edit's text, else the window's caption.
std::string GetWindowText(win::HWND window);

// Client pixels of the window to screen pixels and back (a form's position is its client
// area's; a child dialog lies in its parent window). False for a handle that names no window.
bool ClientToScreen(win::HWND window, win::POINT* point);
bool ScreenToClient(win::HWND window, win::POINT* point);
// The mouse position in screen pixels: where the user's last mouse action was.
bool GetCursorPos(win::POINT* point);
bool SetCursorPos(win::POINT point);

// One capture serves every window: mouse input goes to the capturing window until released.
win::HWND SetCapture(win::HWND window);
bool ReleaseCapture();
win::HWND GetCapture();

// Recorded in Records().beeps.
bool MessageBeep(win::UINT type);
// A message box with an owner and a language, over MsgBox (caption empty: "Error"); the record
// keeps the type's flags, icon bits, owner and language.
int MessageBoxEx(win::HWND owner, std::string_view text, std::string_view caption, win::UINT type,
                 win::WORD language);

// Shows a popup menu and takes the scripted choice: a command id (a number), or an item's text
// without '&'. Only enabled items without sub-menus can be chosen. With TPM_RETURNCMD the answer
// is the chosen command id (0 when nothing was chosen); else the command goes to the owner as
// WM_COMMAND and the answer is whether one was chosen.
int TrackPopupMenu(const std::vector<win::MenuItem>& items, win::UINT flags, int x, int y,
                   win::HWND owner, std::string_view menuName = "popup");
// Adds a row made in code to a popup menu: a text row with its command id and flags
// (MF_CHECKED, MF_GRAYED), or with MF_SEPARATOR a separator.
void AppendMenu(std::vector<win::MenuItem>& menu, win::UINT flags, win::UINT id,
                std::string_view text = {});

}  // namespace ui
