// ProgressBar: the bar that shows how far a long operation has come. It takes no input.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Control& container, std::string name);

  std::string_view ClassName() const override { return "ProgressBar"; }

  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  // A maximum below the minimum is taken as the minimum; the value is kept within the range.
  void SetRange(int32_t minimum, int32_t maximum);
  int32_t Value() const { return value_; }
  // Clamped to the range.
  void SetValue(int32_t value);

  void Render(WindowTextWriter& out) const override;

 private:
  int32_t minimum_ = 0;
  int32_t maximum_ = 100;
  int32_t value_ = 0;
};

}  // namespace ui
