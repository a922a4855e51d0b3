// Subclassing: the message hooks of the outside subclassing library (vbAccelerator's SSubTimer):
// a client asks for given messages of a window and is called for each of them, before or after
// the window's own handling or in its place, as the client answers MsgResponse.
//
// Hooks sit in front of every message sent to a window handle (Control::HandleMessage), so they
// see user actions that reach the window as messages too: a list view's user scroll, and
// WM_DESTROY for each window that its form's unload destroys. The library holds its clients
// without owning them: a client detaches before it goes, and the hooks of a window go with it.
#pragma once

#include <cstdint>
#include <vector>

#include "win/WindowMessages.h"

namespace ui {

// How a hooked message is handled (the library's EMsgResponse).
enum EMsgResponse : int32_t {
  emrConsume = 0,      // the client's answer replaces the window's own handling
  emrPostProcess = 1,  // the window handles the message first, then the client is called
  emrPreprocess = 2,   // the client is called first, then the window handles the message
};

// The library's callback interface. MsgResponse is read while the message it concerns is being
// processed, so that CurrentMessage tells which one.
class ISubclass {
 public:
  virtual int32_t MsgResponse() = 0;
  virtual void SetMsgResponse(int32_t response) = 0;
  virtual win::LRESULT WindowProc(win::HWND window, win::UINT message, win::WPARAM wParam,
                                  win::LPARAM lParam) = 0;

 protected:
  ~ISubclass() = default;
};

// Sends `message` of `window` to the client from now on. A handle that names no window fails
// with com::ComError (HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE)); a second attach of the
// same message and client is kept once.
void AttachMessage(ISubclass& client, win::HWND window, win::UINT message);
// Stops sending that message; a message not attached is nothing to detach.
void DetachMessage(ISubclass& client, win::HWND window, win::UINT message);
// The message being processed for the client being asked or called; 0 outside one.
win::UINT CurrentMessage();

// Attach and detach calls as the library received them, for tests (Records().subclassCalls).
struct SubclassCall {
  enum class Kind { Attach, Detach } kind = Kind::Attach;
  win::HWND window = 0;
  win::UINT message = 0;
  bool operator==(const SubclassCall&) const = default;
};

}  // namespace ui
