/*
 * Keeps theme state in one process-wide record, to which EnableThemeDialogTexture appends each
 * request, refusing a null window.
 */
#include "tavik/Theming.h"

namespace tavik {

ThemeRecords& Theming() {
  static ThemeRecords records;
  return records;
}

bool IsAppThemed() {
  return Theming().appThemed;
}

HRESULT EnableThemeDialogTexture(win::HWND window, win::DWORD flags) {
  if (!window) return E_INVALIDARG;
  Theming().dialogTextures.push_back({window, flags});
  return S_OK;
}

}  // namespace tavik
