#include "ui/OptionButton.h"

#include <vector>

#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"

namespace ui {

OptionButton::OptionButton(Control& container, std::string name, std::string caption)
    : Control(container, std::move(name)) {
  Move(0, 0, 1215, 255);
  SetCaption(std::move(caption));
}

namespace {

// The option buttons of the button's group: its container's, or where siblings carry WS_GROUP,
// the run from the last sibling with WS_GROUP up to the next.
std::vector<OptionButton*> GroupOf(const OptionButton& button) {
  std::vector<OptionButton*> group;
  if (!button.Container()) return group;
  bool inGroup = false;
  for (Control* sibling : button.Container()->Children()) {
    if (sibling->WindowStyle() & win::WS_GROUP) {
      if (inGroup) break;
      group.clear();
    }
    if (sibling == &button) inGroup = true;
    if (auto* option = dynamic_cast<OptionButton*>(sibling)) group.push_back(option);
  }
  return group;
}

}  // namespace

void OptionButton::SetValue(bool value) {
  if (!value) {
    value_ = false;
    return;
  }
  for (OptionButton* option : GroupOf(*this)) {
    if (option != this) option->value_ = false;
  }
  bool changed = !value_;
  value_ = true;
  if (changed) Raise(OnClick);
}

void OptionButton::PerformClick() {
  SetValue(true);
  NotifyCommand(win::BN_CLICKED);
}

win::LRESULT OptionButton::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                          win::LPARAM lParam) {
  switch (message) {
    case win::BM_GETCHECK:
      return value_ ? win::BST_CHECKED : win::BST_UNCHECKED;
    case win::BM_SETCHECK:
      // As on Windows, the check set by message leaves the rest of the group alone.
      value_ = wParam == win::BST_CHECKED;
      return 0;
    case win::BM_CLICK:
      if (AcceptsInput()) PerformClick();
      return 0;
    case win::BM_GETIMAGE:
      return image_;
    case win::BM_SETIMAGE: {
      const win::LPARAM before = image_;
      image_ = lParam;
      return before;
    }
    default:
      return Control::DefaultMessage(message, wParam, lParam);
  }
}

void OptionButton::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (value_) out.Flag("selected");
}

}  // namespace ui
