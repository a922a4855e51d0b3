/*
 * Steps a position within a range and can mirror it in the text of a buddy window. A spin reads
 * the buddy, asks the container, moves, and then writes the buddy back.
 */
#include "ui/UpDown.h"

#include <algorithm>
#include <cstdlib>

#include "ui/WindowServices.h"
#include "ui/WindowTextWriter.h"

namespace ui {

UpDown::UpDown(Control& container, std::string name) : Control(container, std::move(name)) {
  SetTabStop(false);
  Move(0, 0, 255, 300);
}

// The bounds may come in either order, and the position isn't adjusted until it is next set.
void UpDown::SetRange(int32_t lower, int32_t upper) {
  lower_ = lower;
  upper_ = upper;
}

void UpDown::SetPosition(int32_t position) {
  // Sorting the bounds lets a range of 10..0 work: a position of 12 becomes 10.
  position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
}

bool UpDown::UserSpin(int32_t delta) {
  if (!AcceptsInput()) return false;
  const bool buddyInt = (WindowStyle() & win::UDS_SETBUDDYINT) && buddy_;
  if (buddyInt) {
    const std::string text = GetWindowText(buddy_->hWnd());
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The text counts only if all of it parses as a number; otherwise the stored position stays
    // the starting point.
    if (!text.empty() && *end == '\0') SetPosition(static_cast<int32_t>(value));
  }
  win::NMUPDOWN change;
  change.hdr.code = win::UDN_DELTAPOS;
  change.iPos = position_;
  change.iDelta = delta;
  // A nonzero reply stops the step. The delta is read again afterwards, so the container can also
  // change it.
  if (NotifyContainer(change.hdr) != 0) return true;
  SetPosition(position_ + change.iDelta);
  if (buddyInt) SetWindowText(buddy_->hWnd(), std::to_string(position_));
  return true;
}

win::LRESULT UpDown::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::UDM_SETRANGE32:
      SetRange(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      return 0;
    case win::UDM_SETPOS32: {
      // Kept because the reply to this message is the position before the change.
      const int32_t old = position_;
      SetPosition(static_cast<int32_t>(lParam));
      return old;
    }
    case win::UDM_GETPOS32:
      return position_;
    default:
      return Control::DefaultMessage(message, wParam, lParam);
  }
}

void UpDown::Render(WindowTextWriter& out) const {
  out.Value("value", position_);
  out.Value("range", std::to_string(lower_) + ".." + std::to_string(upper_));
}

}  // namespace ui
