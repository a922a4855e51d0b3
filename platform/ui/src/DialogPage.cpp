/*
 * Adds page state to a dialog: whether it has been activated before, and a modified flag whose
 * handler runs only when the flag really changes.
 */
#include "ui/DialogPage.h"

namespace ui {

DialogPage::DialogPage(win::HMODULE module, win::UINT templateId, std::string name)
    : Dialog(module, templateId, std::move(name)) {}

bool DialogPage::SetActive() {
  const bool accepted = OnSetActive();
  // Cleared after OnSetActive, so that call can still recognise the first activation; a refused
  // activation counts too.
  firstActivation_ = false;
  return accepted;
}

void DialogPage::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  if (OnModifiedChanged) OnModifiedChanged(modified);
}

}  // namespace ui
