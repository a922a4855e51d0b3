// Control ids of the line symbol pages' dialogs and of the pages of what a line carries (line
// properties, template, decoration element), page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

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
