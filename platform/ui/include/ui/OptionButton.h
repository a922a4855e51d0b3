// OptionButton: one of a group (the option buttons of one container). Setting Value to true,
// by code or by a click, clears the others of the group and raises Click. BM_SETIMAGE gives it
// a picture (the caller keeps the bitmap), which BM_GETIMAGE answers.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class OptionButton : public Control {
 public:
  OptionButton(Control& container, std::string name, std::string caption = {});

  std::string_view ClassName() const override { return "OptionButton"; }
  bool CanHaveFocus() const override { return true; }

  bool Value() const { return value_; }
  void SetValue(bool value);

  void Render(WindowTextWriter& out) const override;
  // The picture BM_SETIMAGE gave, shown in place of the caption; 0 for none.
  win::LPARAM Picture() const { return image_; }

 protected:
  void PerformClick() override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  bool value_ = false;
  win::LPARAM image_ = 0;
};

}  // namespace ui
