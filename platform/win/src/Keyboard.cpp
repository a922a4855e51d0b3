/*
 * Translates between characters and virtual key codes for a US keyboard layout, in both
 * directions. Letters, digits and a few control keys are computed from their codes, and
 * punctuation comes from one table that both directions search. A result of 0 means that there is
 * no match.
 */
#include "win/Keyboard.h"

#include <array>

namespace win {
namespace {

struct PunctuationKey {
  WORD key;
  char plain;
  char shifted;
};

// Each row needs a distinct key and distinct characters, since both searches stop at the first
// match.
constexpr std::array<PunctuationKey, 11> kPunctuation{{{VK_OEM_1, ';', ':'},
                                                       {VK_OEM_PLUS, '=', '+'},
                                                       {VK_OEM_COMMA, ',', '<'},
                                                       {VK_OEM_MINUS, '-', '_'},
                                                       {VK_OEM_PERIOD, '.', '>'},
                                                       {VK_OEM_2, '/', '?'},
                                                       {VK_OEM_3, '`', '~'},
                                                       {VK_OEM_4, '[', '{'},
                                                       {VK_OEM_5, '\\', '|'},
                                                       {VK_OEM_6, ']', '}'},
                                                       {VK_OEM_7, '\'', '"'}}};

}  // namespace

WORD KeyOfChar(int32_t ch, bool& shifted) {
  shifted = false;
  // Letter keys carry the capital's code: 'a' (97) gives 65 without shift, and 'A' gives the same
  // 65 with shift.
  if (ch >= 'a' && ch <= 'z') return static_cast<WORD>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') {
    shifted = true;
    return static_cast<WORD>(ch);
  }
  if ((ch >= '0' && ch <= '9') || ch == ' ') return static_cast<WORD>(ch);
  if (ch == 13) return VK_RETURN;
  if (ch == 27) return VK_ESCAPE;
  if (ch == 8) return VK_BACK;
  for (const PunctuationKey& key : kPunctuation) {
    if (ch == key.plain) return key.key;
    if (ch == key.shifted) {
      shifted = true;
      return key.key;
    }
  }
  return 0;
}

int32_t CharOfKey(WORD key, bool shifted) {
  if (key >= 'A' && key <= 'Z') return shifted ? key : key + 32;
  if ((key >= '0' && key <= '9') || key == VK_SPACE) return key;
  if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK) return key;
  for (const PunctuationKey& entry : kPunctuation) {
    if (key == entry.key) return shifted ? entry.shifted : entry.plain;
  }
  return 0;
}

UINT MapVirtualKey(UINT code, UINT mapType) {
  // The range is checked before the cast to WORD, which would otherwise turn 0x10041 into 0x41,
  // the A key.
  if (mapType != MAPVK_VK_TO_CHAR || code > 0xFFFF) return 0;
  const int32_t ch = CharOfKey(static_cast<WORD>(code), false);
  // This mapping reports letters as capitals, so the unshifted 'a' (97) goes back to 65.
  return static_cast<UINT>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
}

}  // namespace win
