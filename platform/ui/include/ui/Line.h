// Line: a straight line between two points of its container, in twips.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace ui {

// Keeps its place as two end points of its own, which change only together through SetPoints, and
// answers false to HasGeometry.
class Line : public Control {
 public:
  Line(Control& container, std::string name);

  std::string_view ClassName() const override { return "Line"; }
  bool HasGeometry() const override { return false; }

  int32_t X1() const { return x1_; }
  int32_t Y1() const { return y1_; }
  int32_t X2() const { return x2_; }
  int32_t Y2() const { return y2_; }
  void SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The line's colour is kept in the base control's back colour, so a SetBackColor call also
  // changes what this returns.
  int32_t BorderColor() const { return BackColor(); }
  void SetBorderColor(int32_t color) { SetBackColor(color); }

  void Render(WindowTextWriter& out) const override;

 private:
  int32_t x1_ = 0;
  int32_t y1_ = 0;
  int32_t x2_ = 0;
  int32_t y2_ = 0;
};

}  // namespace ui
