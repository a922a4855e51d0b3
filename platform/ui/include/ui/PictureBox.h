// PictureBox: a container that shows a picture (named), with a border and a back colour; the
// designer also uses it as a drawing surface and a colour button.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class PictureBox : public Control {
 public:
  PictureBox(Control& container, std::string name);

  std::string_view ClassName() const override { return "PictureBox"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t style) { borderStyle_ = style; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { autoSize_ = value; }

  void Render(WindowTextWriter& out) const override;

 private:
  std::string picture_;
  int16_t borderStyle_ = 1;
  bool autoSize_ = false;
};
}  // namespace ui
