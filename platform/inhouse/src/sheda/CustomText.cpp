/*
 * Moves a number between a dialog's edit field and a variable, the exchange deciding the
 * direction. Text that cannot be read is stored as 0.
 */
#include "sheda/CustomText.h"

#include <charconv>
#include <string>

#include "quenta/Units.h"
#include "ui/WindowServices.h"

namespace sheda {

void DDX_OVRA_CustomText(ui::DataExchange& exchange, int id, double& value) {
  const win::HWND edit = exchange.PrepareControl(id).hWnd();
  if (exchange.SaveAndValidate()) {
    exchange.Keep(value);
    value = quenta::StringToValue(ui::GetWindowText(edit), 0, 0);
    return;
  }
  // to_chars writes "." whatever the C locale says.
  char text[400];
  // Four decimals are always written, so 2.5 shows as 2.5000.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  ui::SetWindowText(edit, std::string(text, written.ptr));
}

}  // namespace sheda
