/*
 * Judges by the font's charset alone: Japanese, Korean and Chinese charsets qualify, all others do
 * not.
 */
#include "quenta/FontSupport.h"

namespace quenta {

bool IsFontSupportCJKRotation(const win::LOGFONTW& font) {
  switch (font.lfCharSet) {
    case SHIFTJIS_CHARSET:
    case HANGUL_CHARSET:
    case JOHAB_CHARSET:
    case GB2312_CHARSET:
    case CHINESEBIG5_CHARSET:
      return true;
    default:
      return false;
  }
}

}  // namespace quenta
