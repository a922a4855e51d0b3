// Theme: the user-interface library's themed dialog background, recorded with the owner-drawn
// controls library's theming calls.
#pragma once

#include "com/HResult.h"
#include "win/Types.h"
#include "win/WindowMessages.h"

namespace morrow {

// As tavik::EnableThemeDialogTexture (ETDT_ENABLETAB: the tab control's background).
HRESULT QwEnableThemeDialogTexture(win::HWND window, win::DWORD flags);

}  // namespace morrow
