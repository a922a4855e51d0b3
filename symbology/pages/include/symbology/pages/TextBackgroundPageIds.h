// Control ids of the text background and mask pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace balloon_callout_ids {
// Dialog and picture ids are win::UINT, as the page constructor takes its dialogId; control ids
// are int, as the field and command helpers take them.
inline constexpr win::UINT kDialog = 2038;
// The numbers do not follow the names' order: a range from rectangle (2583) to oval (2584) would
// leave out rounded (2585).
inline constexpr int kRectangleRadio = 2583, kRoundedRadio = 2585, kOvalRadio = 2584;
inline constexpr win::UINT kRectanglePicture = 2025, kRoundedPicture = 2027, kOvalPicture = 2023;
inline constexpr int kToleranceEdit = 2677, kToleranceSpin = 2689;
// A spin's id cannot be worked out from its edit's: left is 2676 and 2678, with the tolerance edit
// 2677 between them, while bottom is 2687 and 2688.
inline constexpr int kLeftEdit = 2676, kLeftSpin = 2678, kRightEdit = 2680, kRightSpin = 2682;
inline constexpr int kTopEdit = 2684, kTopSpin = 2686, kBottomEdit = 2687, kBottomSpin = 2688;
inline constexpr int kSymbolButton = 2503;
}  // namespace balloon_callout_ids

namespace line_callout_ids {
inline constexpr win::UINT kDialog = 2051;
inline constexpr int kGapEdit = 2581, kGapSpin = 2582;
inline constexpr int kToleranceEdit = 2759, kToleranceSpin = 2760;
// Left and right spins lie 2 below their edits, top and bottom spins 2 above; 2697 + 2 would be
// the first style radio.
inline constexpr int kLeftEdit = 2697, kLeftSpin = 2695, kRightEdit = 2698, kRightSpin = 2696;
inline constexpr int kTopEdit = 2691, kTopSpin = 2693, kBottomEdit = 2692, kBottomSpin = 2694;
inline constexpr int kLeaderCheck = 2748, kLeaderButton = 2710;
inline constexpr int kAccentBarCheck = 2749, kAccentBarButton = 2708;
inline constexpr int kBorderCheck = 2751, kBorderButton = 2690;
// The style radios (values 0 to 4, 6, 7; none for 5) with their pictures.
inline constexpr int kStyleRadios[] = {2699, 2700, 2701, 2702, 2703, 2898, 2899};
// Matched to kStyleRadios by index, so both arrays must keep the same length and order. The index
// is the style value only up to 4: index 5 pairs radio 2898 with picture 2100, for value 6.
inline constexpr win::UINT kStylePictures[] = {2010, 2011, 2012, 2013, 2014, 2100, 2101};
}  // namespace line_callout_ids

namespace marker_background_ids {
inline constexpr win::UINT kDialog = 2054;
inline constexpr int kScaleToFitCheck = 2704;
inline constexpr int kColorButton = 2777;
inline constexpr int kSizeEdit = 2778, kSizeSpin = 2779;
inline constexpr int kSymbolButton = 2705;
}  // namespace marker_background_ids

namespace simple_line_callout_ids {
inline constexpr win::UINT kDialog = 2065;
inline constexpr int kToleranceEdit = 2864, kToleranceSpin = 2865;
inline constexpr int kSymbolButton = 2863;
inline constexpr int kAutoSnapCheck = 2866;
}  // namespace simple_line_callout_ids

namespace mask_ids {
inline constexpr win::UINT kDialog = 2055;
inline constexpr int kNoneRadio = 2730, kHaloRadio = 2731;
inline constexpr int kSizeEdit = 2727, kSizeSpin = 2728;
inline constexpr int kSymbolButton = 2729;
}  // namespace mask_ids

}  // namespace symbology
