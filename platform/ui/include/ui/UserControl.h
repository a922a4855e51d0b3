// UserControl: a composite control made of other controls (the designer's own controls); the
// derived class holds them as members and names its class.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class UserControl : public Control {
 public:
  using Control::Control;
  bool CanHaveFocus() const override { return true; }
};

}  // namespace ui
