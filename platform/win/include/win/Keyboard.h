// Keyboard: virtual-key codes and the one keyboard layout (US English) that turns keys into
// characters and back.
#pragma once

#include <cstdint>

#include "win/Types.h"

namespace win {

inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_OEM_1 = 0xBA;  // ; and :
inline constexpr WORD VK_OEM_PLUS = 0xBB;
inline constexpr WORD VK_OEM_COMMA = 0xBC;
inline constexpr WORD VK_OEM_MINUS = 0xBD;
inline constexpr WORD VK_OEM_PERIOD = 0xBE;
inline constexpr WORD VK_OEM_2 = 0xBF;  // / and ?
inline constexpr WORD VK_OEM_3 = 0xC0;  // ` and ~
inline constexpr WORD VK_OEM_4 = 0xDB;  // [ and {
inline constexpr WORD VK_OEM_5 = 0xDC;  // \ and |
inline constexpr WORD VK_OEM_6 = 0xDD;  // ] and }
inline constexpr WORD VK_OEM_7 = 0xDE;  // ' and "

// The key (and whether shift is down) that types the character; 0 when no one key types it.
WORD KeyOfChar(int32_t ch, bool& shifted);
// The character the key types, 0 for keys that type none. Letters follow shift; digits do not.
int32_t CharOfKey(WORD key, bool shifted);

inline constexpr UINT MAPVK_VK_TO_CHAR = 2;
// With MAPVK_VK_TO_CHAR, the unshifted character of a key (letters in upper case), 0 for keys
// that type none; other map types answer 0.
UINT MapVirtualKey(UINT code, UINT mapType);

}  // namespace win
