// UpDown: the spin control. Its position lies in a 32-bit range; an arrow first asks the
// container (UDN_DELTAPOS with the position and the delta; a non-zero answer refuses the step),
// then steps from the position as it is after the container's handling. With UDS_AUTOBUDDY the
// buddy is the window made just before it; with UDS_SETBUDDYINT the buddy shows the position
// and the position is read from the buddy's text first, when that is a whole number.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace ui {

class UpDown : public Control {
 public:
  UpDown(Control& container, std::string name);

  std::string_view ClassName() const override { return "UpDown"; }

  int32_t Lower() const { return lower_; }
  int32_t Upper() const { return upper_; }
  void SetRange(int32_t lower, int32_t upper);
  int32_t Position() const { return position_; }
  // Clamped to the range; the buddy does not change.
  void SetPosition(int32_t position);
  Control* Buddy() const { return buddy_; }
  void SetBuddy(Control* buddy) { buddy_ = buddy; }

  // The user presses the up (delta 1) or down (delta -1) arrow; false when unreachable.
  bool UserSpin(int32_t delta);

  void Render(WindowTextWriter& out) const override;

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  int32_t lower_ = 0;
  int32_t upper_ = 100;
  int32_t position_ = 0;
  Control* buddy_ = nullptr;
};

}  // namespace ui
