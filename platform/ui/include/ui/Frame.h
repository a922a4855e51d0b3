// Frame: a captioned container; its controls are placed relative to it.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class Frame : public Control {
 public:
  Frame(Control& container, std::string name, std::string caption = {});

  std::string_view ClassName() const override { return "Frame"; }
  void Render(WindowTextWriter& out) const override;
};

}  // namespace ui
