/*
 * Wires a dialog so that its outcome is held in canceled_: activation presumes a cancel, and the
 * confirm button clears it before unloading. Unloading without either button therefore still
 * counts as cancelled.
 */
#include "foundation/DialogSeam.h"

#include <utility>

namespace designer {

DialogSeam::DialogSeam(std::string name, std::string confirmName, std::string cancelName)
    : ui::Form(std::move(name)),
      confirmButton(*this, std::move(confirmName)),
      cancelButton(*this, std::move(cancelName)) {
  confirmButton.SetDefault(true);
  cancelButton.SetCancel(true);
  OnLoad = [this] { Record("Load"); };
  OnActivate = [this] { canceled_ = true; };
  confirmButton.OnClick = [this] {
    canceled_ = false;
    Unload();
  };
  cancelButton.OnClick = [this] {
    canceled_ = true;
    Unload();
  };
}

}  // namespace designer
