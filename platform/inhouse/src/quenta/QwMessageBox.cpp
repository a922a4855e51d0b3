/*
 * Shows a message box through ui::MessageBoxEx, with 0 as the last argument.
 */
#include "quenta/QwMessageBox.h"

#include "ui/WindowServices.h"

namespace quenta {

int QwMessageBox(win::HWND owner, std::string_view text, std::string_view caption,
                 win::UINT style) {
  return ui::MessageBoxEx(owner, text, caption, style, 0);
}

}  // namespace quenta
