// The hourglass pointer for as long as an operation runs, whatever way it ends.
#pragma once

#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer {

class Hourglass {
 public:
  Hourglass() { ui::App().SetMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::App().SetMousePointer(ui::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace designer
