// FontSupport: whether a font can show East Asian characters turned upright in vertical text.
#pragma once

#include "win/Gdi.h"

namespace quenta {

// Character sets of the East Asian scripts.
inline constexpr win::BYTE SHIFTJIS_CHARSET = 128;
inline constexpr win::BYTE HANGUL_CHARSET = 129;
inline constexpr win::BYTE JOHAB_CHARSET = 130;
inline constexpr win::BYTE GB2312_CHARSET = 134;
inline constexpr win::BYTE CHINESEBIG5_CHARSET = 136;

// True for a font of one of the East Asian character sets: those fonts carry the glyphs that
// vertical text turns upright.
bool IsFontSupportCJKRotation(const win::LOGFONTW& font);

}  // namespace quenta
