/*
 * Keeps a progress value within its range and writes it out with the maximum.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "ui/WindowTextWriter.h"

namespace ui {

ProgressBar::ProgressBar(Control& container, std::string name)
    : Control(container, std::move(name)) {
  Move(0, 0, 3000, 300);
}

void ProgressBar::SetRange(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  // std::clamp needs a maximum no lower than the minimum: SetRange(10, 5) becomes 10 to 10 and
  // moves the value to 10.
  maximum_ = std::max(minimum, maximum);
  SetValue(value_);
}

void ProgressBar::SetValue(int32_t value) {
  value_ = std::clamp(value, minimum_, maximum_);
}

void ProgressBar::Render(WindowTextWriter& out) const {
  out.Value("value", value_);
  out.Value("max", maximum_);
}

}  // namespace ui
