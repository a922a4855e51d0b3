// Buttons: the user-interface library's button helpers over a dialog's buttons. An image button
// shows the picture of its kind (zoom, style and layer buttons); a drop button carries the arrow
// of a button that opens a menu, which its dialog shows on the click.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace morrow {

class QwImageButton {
 public:
  void Attach(ui::Control& button) { button_ = &button; }
  ui::Control* Button() const { return button_; }
  // The picture shown: one kind of the library's button images, which the attached command
  // button or push-like check box then carries as its picture ("QwImageButton.<kind>").
  void SetButtonType(int32_t kind);
  int32_t ButtonType() const { return kind_; }

 private:
  ui::Control* button_ = nullptr;
  int32_t kind_ = -1;
};

class CDropButton {
 public:
  void Attach(ui::Control& button) { button_ = &button; }
  ui::Control* Button() const { return button_; }

 private:
  ui::Control* button_ = nullptr;
};

}  // namespace morrow
