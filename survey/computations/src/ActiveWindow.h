// The window the computations' outside dialogs and reports belong to.
#pragma once

#include <cstdint>

#include "ui/Application.h"
#include "ui/Form.h"

namespace survey {

// The active form's window, 0 when none.
inline int32_t ActiveWindow() {
  const ui::Form* form = ui::App().ActiveForm();
  return form ? form->hWnd() : 0;
}

}  // namespace survey
