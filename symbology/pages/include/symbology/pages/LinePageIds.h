// Control ids of the line symbol pages' dialogs and of the pages of what a line carries (line
// properties, template, decoration element), page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace cartographic_line_ids {
inline constexpr win::UINT kDialog = 2040;
inline constexpr int kColorButton = 2610;
inline constexpr int kWidthEdit = 2612, kWidthSpin = 2614;
inline constexpr int kButtRadio = 2600, kRoundCapRadio = 2601, kSquareRadio = 2602;
inline constexpr int kMiterRadio = 2603, kRoundJoinRadio = 2604, kBevelRadio = 2605;
}  // namespace cartographic_line_ids

namespace hash_line_ids {
inline constexpr win::UINT kDialog = 2047;
inline constexpr int kAngleEdit = 2713, kAngleSpin = 2714;
inline constexpr int kHashSymbolButton = 2750;
}  // namespace hash_line_ids

namespace marker_line_ids {
inline constexpr win::UINT kDialog = 2053;
inline constexpr int kSymbolButton = 2715;
}  // namespace marker_line_ids

namespace picture_line_ids {
inline constexpr win::UINT kDialog = 2057;
inline constexpr int kPictureButton = 2867, kStatusLabel = 2874;
inline constexpr int kWidthEdit = 2887, kWidthSpin = 2888;
inline constexpr int kXScaleEdit = 2868, kXScaleSpin = 2876;
inline constexpr int kYScaleEdit = 2869, kYScaleSpin = 2877;
inline constexpr int kForegroundButton = 2870, kForegroundLabel = 2878;
inline constexpr int kBackgroundButton = 2871, kBackgroundLabel = 2879;
inline constexpr int kTransparentButton = 2872, kTransparentLabel = 2880;
inline constexpr int kSwapCheck = 2873;
inline constexpr int kRotateCheck = 2875;
}  // namespace picture_line_ids

namespace simple_line_ids {
inline constexpr win::UINT kDialog = 2062;
inline constexpr int kColorButton = 2518;
inline constexpr int kStyleList = 2519;
inline constexpr int kWidthEdit = 2521, kWidthSpin = 2523;
}  // namespace simple_line_ids

namespace line_properties_ids {
inline constexpr win::UINT kDialog = 2050;
inline constexpr int kOffsetEdit = 2606, kOffsetSpin = 2607;
inline constexpr int kFlipCheck = 2608;
inline constexpr int kNoneRadio = 2814, kStartRadio = 2815, kEndRadio = 2816, kBothRadio = 2817;
inline constexpr int kPropertiesButton = 2793;
// The radios' pictures: an arrow at the start, at the end, at both ends.
inline constexpr win::UINT kStartBitmap = 2016, kEndBitmap = 2018, kBothBitmap = 2015;
}  // namespace line_properties_ids

namespace template_ids {
inline constexpr win::UINT kDialog = 2075;
inline constexpr int kRuler = 2619, kStrip = 2618;
inline constexpr int kClearButton = 2617;
inline constexpr int kIntervalEdit = 2615, kIntervalSpin = 2616;
}  // namespace template_ids

namespace line_decoration_ids {
inline constexpr win::UINT kDialog = 2061;
inline constexpr int kPositionsEdit = 2646, kPositionsSpin = 2647;
inline constexpr int kSymbolButton = 2648;
inline constexpr int kFlipAllCheck = 2799, kFlipFirstCheck = 2801;
inline constexpr int kRotateRadio = 2802, kFixedAngleRadio = 2803;
}  // namespace line_decoration_ids

}  // namespace symbology
