/*
 * Hands the window and flags to tavik and returns its result.
 */
#include "morrow/Theme.h"

#include "tavik/Theming.h"

namespace morrow {

HRESULT QwEnableThemeDialogTexture(win::HWND window, win::DWORD flags) {
  return tavik::EnableThemeDialogTexture(window, flags);
}

}  // namespace morrow
