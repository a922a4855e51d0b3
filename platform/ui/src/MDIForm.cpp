/*
 * Keeps no list of MDI children: it picks them out of the application's forms by their MDIChild
 * flag at each call, so forms loaded or unloaded since are accounted for. Arrange lays out the
 * visible, non-minimized ones.
 */
#include "ui/MDIForm.h"

#include "ui/Application.h"
#include "ui/Constants.h"

namespace ui {

namespace {
// Offset of each cascaded window from the one before it.
constexpr int32_t kCascadeStep = 375;
}  // namespace

MDIForm::MDIForm(std::string name) : Form(std::move(name)) {
  SetBackColor(vbApplicationWorkspace);
}

std::vector<Form*> MDIForm::ChildForms() const {
  std::vector<Form*> children;
  for (Form* form : App().Forms()) {
    if (form->MDIChild()) children.push_back(form);
  }
  return children;
}

Form* MDIForm::ActiveChild() const {
  Form* active = App().ActiveForm();
  return active && active->MDIChild() ? active : nullptr;
}

void MDIForm::Arrange(int16_t arrangement) {
  std::vector<Form*> shown;
  for (Form* child : ChildForms()) {
    if (child->Visible() && child->WindowState() != vbMinimized) shown.push_back(child);
  }
  // The child count is a divisor in both tile cases, so an empty list has to leave here.
  if (shown.empty()) return;
  int32_t width = ScaleWidth();
  int32_t height = ScaleHeight();
  int32_t count = static_cast<int32_t>(shown.size());
  for (int32_t i = 0; i < count; ++i) {
    Form& child = *shown[static_cast<size_t>(i)];
    switch (arrangement) {
      case vbTileHorizontal:
        // Integer division: three children in a height of 1000 get 333 each, at 0, 333 and 666,
        // and one unit stays uncovered at the bottom.
        child.Move(0, i * (height / count), width, height / count);
        break;
      case vbTileVertical:
        child.Move(i * (width / count), 0, width / count, height);
        break;
      default:
        child.Move(i * kCascadeStep, i * kCascadeStep, width * 3 / 4, height * 3 / 4);
        break;
    }
  }
}

}  // namespace ui
