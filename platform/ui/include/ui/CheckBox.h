// CheckBox: Value 0 unchecked, 1 checked, 2 greyed. A change of Value raises Click, also when
// made by code; a user's click toggles between 0 and 1. BM_SETIMAGE gives it a picture (the
// caller keeps the bitmap), which BM_GETIMAGE answers. A push-like box (BS_PUSHLIKE) shows as a
// toggle button, pressed while checked, most often with a named picture for its face.
#pragma once

#include <string>
#include <utility>

#include "ui/Control.h"

namespace ui {

class CheckBox : public Control {
 public:
  CheckBox(Control& container, std::string name, std::string caption = {});

  std::string_view ClassName() const override { return "CheckBox"; }
  bool CanHaveFocus() const override { return true; }

  int16_t Value() const { return value_; }
  // 0, 1 or 2; other values are refused (error 380).
  void SetValue(int16_t value);

  void Render(WindowTextWriter& out) const override;
  // The picture BM_SETIMAGE gave, shown in place of the caption; 0 for none.
  win::LPARAM Picture() const { return image_; }
  // The name of the picture its face shows (see ui/Pictures.h); empty for none.
  const std::string& NamedPicture() const { return namedPicture_; }
  void SetNamedPicture(std::string picture) { namedPicture_ = std::move(picture); }
  bool PushLike() const { return (WindowStyle() & win::BS_PUSHLIKE) != 0; }

 protected:
  void PerformClick() override;
  void DefaultCharAction(int32_t keyAscii) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  int16_t value_ = 0;
  win::LPARAM image_ = 0;
  std::string namedPicture_;
};

}  // namespace ui
