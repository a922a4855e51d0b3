// Theming: the owner-drawn controls library's visual-theme calls. Nothing is themed here: the
// calls are recorded, and whether themes are active is the test's setting.
#pragma once

#include <vector>

#include "com/HResult.h"
#include "win/Types.h"
#include "win/WindowMessages.h"

namespace tavik {

// EnableThemeDialogTexture flags.
inline constexpr win::DWORD ETDT_DISABLE = 0x1;
inline constexpr win::DWORD ETDT_ENABLE = 0x2;
inline constexpr win::DWORD ETDT_USETABTEXTURE = 0x4;
inline constexpr win::DWORD ETDT_ENABLETAB = ETDT_ENABLE | ETDT_USETABTEXTURE;

struct ThemeTextureCall {
  win::HWND window = 0;
  win::DWORD flags = 0;
  bool operator==(const ThemeTextureCall&) const = default;
};

struct ThemeRecords {
  // Whether visual themes are active (false: the classic look of a headless run).
  bool appThemed = false;
  // EnableThemeDialogTexture calls, in order.
  std::vector<ThemeTextureCall> dialogTextures;

  void Clear() { *this = ThemeRecords{}; }
};

ThemeRecords& Theming();

bool IsAppThemed();
// Records the call; E_INVALIDARG for no window.
HRESULT EnableThemeDialogTexture(win::HWND window, win::DWORD flags);

}  // namespace tavik
