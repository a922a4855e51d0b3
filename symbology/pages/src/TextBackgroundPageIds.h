// Control ids of the text background and mask pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace mask_ids {
inline constexpr win::UINT kDialog = 2055;
inline constexpr int kNoneRadio = 2730, kHaloRadio = 2731;
inline constexpr int kSizeEdit = 2727, kSizeSpin = 2728;
inline constexpr int kSymbolButton = 2729;
}  // namespace mask_ids

}  // namespace symbology
