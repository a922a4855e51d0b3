/*
 * Reloads the page's controls from its data on activations after the first, and reports changes of
 * the modified state to a listener.
 */
#include "morrow/ComPropertyPage.h"

namespace morrow {

CComPropertyPage::CComPropertyPage(win::HMODULE module, win::UINT dialogId, int32_t)
    : ui::DialogPage(module, dialogId) {}

bool CComPropertyPage::OnSetActive() {
  if (!IsFirstActivation()) UpdateData(false);
  return true;
}

void CComPropertyPage::SetModified(bool modified) {
  SetModifiedQuietly(modified);
  if (OnModifiedReported) OnModifiedReported(modified);
}

}  // namespace morrow
