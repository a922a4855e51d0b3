// Control ids of the chart pages' dialogs, page by page, and the pictures beside their
// orientation radios.
#pragma once

#include "win/Types.h"

namespace symbology {

// The colour button of the axes or outline line, the same on each chart page.
inline constexpr int kChartLineColorButton = 2639;

namespace bar_chart_ids {
// Dialog and bitmap ids are resource ids, typed UINT, while the control ids are int. A control id
// has to be unique within its own dialog, not across pages.
inline constexpr win::UINT kDialog = 2039;
inline constexpr int kBarRadio = 2830, kColumnRadio = 2831;
inline constexpr int kBarPicture = 2883, kColumnPicture = 2884;
// Images loaded from the module's resources, not controls: bar is bitmap 2007 for picture control
// 2883, column is bitmap 2031 for control 2884.
inline constexpr win::UINT kBarBitmap = 2007, kColumnBitmap = 2031;
inline constexpr int kWidthEdit = 2840, kWidthSpin = 2841;
inline constexpr int kSpacingEdit = 2842, kSpacingSpin = 2843;
inline constexpr int kAxesCheck = 2839;
inline constexpr int kAxesWidthEdit = 2837, kAxesWidthSpin = 2838;
// This is not the colour button of the axes, which is kChartLineColorButton (2639) and so has no
// entry in this block.
inline constexpr int kAxesButton = 2836;
inline constexpr int kThreeDCheck = 2832, kThicknessSlider = 2833;
inline constexpr int kLeaderCheck = 2835, kLeaderButton = 2834;
}  // namespace bar_chart_ids

namespace pie_chart_ids {
inline constexpr win::UINT kDialog = 2059;
inline constexpr int kGeographicRadio = 2822, kArithmeticRadio = 2823;
inline constexpr int kGeographicPicture = 2885, kArithmeticPicture = 2886;
// These ids neither adjoin nor follow the order of the radios (2006, then 2002), so pick each
// bitmap by name and not by an offset.
inline constexpr win::UINT kGeographicBitmap = 2006, kArithmeticBitmap = 2002;
inline constexpr int kOutlineCheck = 2828;
inline constexpr int kOutlineWidthEdit = 2819, kOutlineWidthSpin = 2820;
inline constexpr int kOutlineButton = 2829;
inline constexpr int kThreeDCheck = 2825, kTiltSlider = 2826, kThicknessSlider = 2827;
inline constexpr int kLeaderCheck = 2821, kLeaderButton = 2824;
}  // namespace pie_chart_ids

namespace stacked_chart_ids {
inline constexpr win::UINT kDialog = 2067;
inline constexpr int kWidthEdit = 2844, kWidthSpin = 2845;
inline constexpr int kBarRadio = 2856, kColumnRadio = 2857;
inline constexpr int kBarPicture = 2881, kColumnPicture = 2882;
// A pair separate from the bar chart page's 2007 and 2031, so replacing one page's pictures leaves
// the other's alone.
inline constexpr win::UINT kBarBitmap = 2008, kColumnBitmap = 2032;
inline constexpr int kOutlineCheck = 2848;
inline constexpr int kOutlineWidthEdit = 2849, kOutlineWidthSpin = 2850;
inline constexpr int kOutlineButton = 2851;
inline constexpr int kTicsOnRadio = 2846, kTicsOffRadio = 2847;
inline constexpr int kThreeDCheck = 2855, kThicknessSlider = 2854;
inline constexpr int kLeaderCheck = 2852, kLeaderButton = 2853;
}  // namespace stacked_chart_ids

}  // namespace symbology
