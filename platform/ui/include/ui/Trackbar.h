// Trackbar: the slider. Dragging the thumb tells the container by WM_VSCROLL (TBS_VERT) or
// WM_HSCROLL: TB_THUMBTRACK with the position, then TB_ENDTRACK.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace ui {

class Trackbar : public Control {
 public:
  Trackbar(Control& container, std::string name);

  std::string_view ClassName() const override { return "Trackbar"; }
  bool CanHaveFocus() const override { return true; }

  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  void SetRange(int32_t minimum, int32_t maximum);
  int32_t Position() const { return position_; }
  // Clamped to the range; tells nobody.
  void SetPosition(int32_t position);

  // The user drags the thumb to the position; false when unreachable.
  bool UserDrag(int32_t position);

  void Render(WindowTextWriter& out) const override;

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  void Scroll(win::WORD code);

  int32_t minimum_ = 0;
  int32_t maximum_ = 100;
  int32_t position_ = 0;
};

}  // namespace ui
