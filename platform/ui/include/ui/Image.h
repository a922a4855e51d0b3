// Image: a picture (named) without border or focus.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

// Holds a picture's name and a stretch flag as plain state, which the setters only store and
// Render can read when the control is written out.
class Image : public Control {
 public:
  Image(Control& container, std::string name);

  std::string_view ClassName() const override { return "Image"; }

  const std::string& Picture() const { return picture_; }
  // An empty name is accepted like any other; nothing is looked up here.
  void SetPicture(std::string picture) { picture_ = std::move(picture); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value) { stretch_ = value; }

  void Render(WindowTextWriter& out) const override;

 private:
  std::string picture_;
  bool stretch_ = false;
};

}  // namespace ui
