/*
 * Ties a dialog to its container: unloading drops the container before calling Unloaded, and
 * setting a null container unloads the dialog.
 */
#include "dialogs/ObjectDialogSeam.h"

#include <utility>

namespace designer {

ObjectDialogSeam::ObjectDialogSeam(std::string name)
    : DialogSeam(std::move(name), "m_btnOK", "m_btnCancel") {
  OnUnload = [this](int16_t&) {
    container_ = nullptr;
    Unloaded();
  };
}

void ObjectDialogSeam::SetContainer(IContainer* container) {
  Record("Container");
  container_ = container;
  if (!container_) Unload();
}

}  // namespace designer
