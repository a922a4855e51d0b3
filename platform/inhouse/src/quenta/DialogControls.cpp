/*
 * Disables the child windows of a dialog; returning true keeps the enumeration going.
 */
#include "quenta/DialogControls.h"

#include "ui/WindowServices.h"

namespace quenta {

void DisableAllDialogControls(win::HWND dialog) {
  ui::EnumChildWindows(dialog, [](win::HWND child) {
    ui::EnableWindow(child, false);
    return true;
  });
}

}  // namespace quenta
