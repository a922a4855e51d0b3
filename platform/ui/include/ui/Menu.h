// Menu: an item of a form's menu; items nest under their parent item. Clicking an item with
// sub-items opens them and raises Click; Form::PopupMenu shows one as a context menu.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class Menu : public Control {
 public:
  Menu(Control& container, std::string name, std::string caption = {});

  std::string_view ClassName() const override { return "Menu"; }
  bool HasGeometry() const override { return false; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }

  void Render(WindowTextWriter& out) const override;

 private:
  bool checked_ = false;
};

}  // namespace ui
