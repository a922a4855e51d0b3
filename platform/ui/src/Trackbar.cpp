/*
 * Holds a position within a range and tells the container about drags through scroll messages.
 * User input, direct calls and window messages all go through SetPosition, which keeps the
 * position in range.
 */
#include "ui/Trackbar.h"

#include <algorithm>

#include "ui/WindowTextWriter.h"

namespace ui {

Trackbar::Trackbar(Control& container, std::string name) : Control(container, std::move(name)) {
  Move(0, 0, 450, 1500);
}

void Trackbar::SetRange(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  // A maximum below the minimum is raised to it, so 10 and 5 give 10..10; std::clamp needs its
  // bounds in order.
  maximum_ = std::max(minimum, maximum);
  SetPosition(position_);
}

void Trackbar::SetPosition(int32_t position) {
  position_ = std::clamp(position, minimum_, maximum_);
}

bool Trackbar::UserDrag(int32_t position) {
  if (!UserFocus()) return false;
  // Set before the messages go out, because Scroll reads the stored position.
  SetPosition(position);
  Scroll(win::TB_THUMBTRACK);
  Scroll(win::TB_ENDTRACK);
  return true;
}

void Trackbar::Scroll(win::WORD code) {
  if (!Container()) return;
  // Only the tracking message carries the position, cut to 16 bits; the end message carries 0.
  const win::WORD position = code == win::TB_THUMBTRACK ? static_cast<win::WORD>(position_) : 0;
  Container()->HandleMessage((WindowStyle() & win::TBS_VERT) ? win::WM_VSCROLL : win::WM_HSCROLL,
                             win::MAKEWPARAM(code, position), hWnd());
}

win::LRESULT Trackbar::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::TBM_GETPOS:
      return position_;
    case win::TBM_SETPOS:
      SetPosition(static_cast<int32_t>(lParam));
      return 0;
    case win::TBM_SETRANGE:
      // The cast to 16 signed bits keeps negative bounds: 0xFFFB becomes -5.
      SetRange(static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(lParam))),
               static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(lParam))));
      return 0;
    default:
      return Control::DefaultMessage(message, wParam, lParam);
  }
}

void Trackbar::Render(WindowTextWriter& out) const {
  out.Value("value", position_);
}

}  // namespace ui
