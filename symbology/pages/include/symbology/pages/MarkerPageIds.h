// Control ids of the marker symbol pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace arrow_marker_ids {
inline constexpr win::UINT kDialog = 2037;
// The same number serves the character marker dialog and the chart pages' line colour button. That
// works because an id is looked up within one dialog, but a handler shared between pages cannot
// tell them apart by id.
inline constexpr int kColorButton = 2639;
inline constexpr int kAngleEdit = 2640, kAngleSpin = 2642;
inline constexpr int kLengthEdit = 2507, kLengthSpin = 2511;
inline constexpr int kWidthEdit = 2633, kWidthSpin = 2634;
// Here the spin is the edit's id plus 2 (2635 and 2637), while the width pair above is plus 1
// (2633 and 2634).
inline constexpr int kXOffsetEdit = 2635, kXOffsetSpin = 2637;
inline constexpr int kYOffsetEdit = 2636, kYOffsetSpin = 2638;
}  // namespace arrow_marker_ids

namespace character_marker_ids {
inline constexpr win::UINT kDialog = 2041;
// Size is a list on this page, with no spin beside it, unlike the size edit and spin of the simple
// and picture marker pages.
inline constexpr int kSizeList = 2897;
inline constexpr int kColorButton = 2639;
inline constexpr int kPickerFrame = 2900;
inline constexpr int kAngleEdit = 2643, kAngleSpin = 2514;
inline constexpr int kXOffsetEdit = 2737, kXOffsetSpin = 2741;
inline constexpr int kYOffsetEdit = 2740, kYOffsetSpin = 2742;
inline constexpr int kXScaleEdit = 2736, kXScaleSpin = 2744;
inline constexpr int kYScaleEdit = 2745, kYScaleSpin = 2747;
}  // namespace character_marker_ids

namespace picture_marker_ids {
inline constexpr win::UINT kDialog = 2058;
inline constexpr int kPictureButton = 2805, kStatusLabel = 2807;
inline constexpr int kForegroundButton = 2743, kForegroundLabel = 2804;
inline constexpr int kBackgroundButton = 2716, kBackgroundLabel = 2812;
inline constexpr int kTransparentButton = 2859, kTransparentLabel = 2858;
inline constexpr int kSwapCheck = 2811;
inline constexpr int kSizeEdit = 2513, kSizeSpin = 2516;
inline constexpr int kAngleEdit = 2598, kAngleSpin = 2599;
// The X spin (2621) sits next to the Y edit (2620), not next to its own edit (2625), so adjacent
// numbers do not mean a pair.
inline constexpr int kXOffsetEdit = 2625, kXOffsetSpin = 2621;
inline constexpr int kYOffsetEdit = 2620, kYOffsetSpin = 2623;
}  // namespace picture_marker_ids

namespace simple_marker_ids {
inline constexpr win::UINT kDialog = 2063;
inline constexpr int kColorButton = 2500;
inline constexpr int kStyleList = 2504;
inline constexpr int kOutlineCheck = 2732;
// Separate from the marker's own colour button, 2500, and from the check box 2732 of the outline.
inline constexpr int kOutlineColorButton = 2502;
inline constexpr int kSizeEdit = 2506, kSizeSpin = 2510;
inline constexpr int kOutlineSizeEdit = 2509, kOutlineSizeSpin = 2512;
inline constexpr int kXOffsetEdit = 2627, kXOffsetSpin = 2630;
inline constexpr int kYOffsetEdit = 2629, kYOffsetSpin = 2632;
}  // namespace simple_marker_ids

}  // namespace symbology
