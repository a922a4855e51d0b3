// SubClass: watches one window for its scroll messages and raises them as events (the import
// dialog hides its floating combo box whenever its list scrolls). It is a client of the
// subclassing library (ui/Subclassing.h), which holds it without owning it: destroying a
// SubClass detaches it, and so does the destruction of the window it watches.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/Subclassing.h"

namespace designer {

class SubClass final : public ui::ISubclass {
 public:
  SubClass() = default;
  ~SubClass();
  SubClass(const SubClass&) = delete;
  SubClass& operator=(const SubClass&) = delete;

  // Detaches, then has WM_DESTROY, WM_HSCROLL and WM_VSCROLL of the window sent here. The
  // library's failure (a handle that names no window) reaches the caller.
  void Attach(int32_t hWnd);
  // Stops the three messages of the attached window; nothing when none is attached.
  void Detach();
  // The attached window, 0 when none.
  int32_t hWnd() const { return hWnd_; }

  // The library's questions (ISubclass_MsgResponse and ISubclass_WindowProc on Windows):
  // the three messages are handled after the window's own handling, so a list still scrolls;
  // a response written is ignored.
  int32_t MsgResponse() override;
  void SetMsgResponse(int32_t response) override;
  // Raises the event of the message being processed (taken from the library, not from the
  // arguments); WM_DESTROY detaches. The result is always 0.
  win::LRESULT WindowProc(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam) override;

  // Events.
  std::function<void()> HScroll;
  std::function<void()> VScroll;

 private:
  int32_t hWnd_ = 0;
};

}  // namespace designer
