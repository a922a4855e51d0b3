/*
 * Shows a menu as its caption, plus a "checked" flag written only when set, outside the tab order.
 */
#include "ui/Menu.h"

#include "ui/WindowTextWriter.h"

namespace ui {

Menu::Menu(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  SetCaption(std::move(caption));
  SetTabStop(false);
}

void Menu::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (checked_) out.Flag("checked");
}

}  // namespace ui
