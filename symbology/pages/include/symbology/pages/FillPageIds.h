// Control ids of the fill symbol pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace fill_properties_ids {
inline constexpr win::UINT kDialog = 2044;
// An edit and its spin are tied by name alone: 2722 goes with 2726, and 2723 below goes with 2609.
// Neither id can be computed from the other.
inline constexpr int kXOffsetEdit = 2722, kXOffsetSpin = 2726;
inline constexpr int kYOffsetEdit = 2723, kYOffsetSpin = 2609;
inline constexpr int kXSeparationEdit = 2724, kXSeparationSpin = 2611;
inline constexpr int kYSeparationEdit = 2725, kYSeparationSpin = 2613;
}  // namespace fill_properties_ids

namespace gradient_fill_ids {
inline constexpr win::UINT kDialog = 2046;
inline constexpr int kStyleList = 2733;
inline constexpr int kRampList = 2746;
inline constexpr int kOutlineButton = 2738;
// The ramp radio is named first but has the higher id, so code that treats the two as an ascending
// id range has to start at 2767.
inline constexpr int kRampRadio = 2771, kNameRadio = 2767, kMorePropertiesButton = 2739;
inline constexpr int kIntervalsEdit = 2734, kIntervalsSpin = 2735;
inline constexpr int kPercentageEdit = 2531, kPercentageSpin = 2535;
inline constexpr int kAngleEdit = 2538, kAngleSpin = 2541;
}  // namespace gradient_fill_ids

namespace line_fill_ids {
inline constexpr win::UINT kDialog = 2049;
inline constexpr int kColorButton = 2709;
// Both buttons are apart from the fill's own colour button, 2709.
inline constexpr int kLineButton = 2800, kOutlineButton = 2707;
inline constexpr int kAngleEdit = 2711, kAngleSpin = 2712;
inline constexpr int kOffsetEdit = 2530, kOffsetSpin = 2534;
inline constexpr int kSeparationEdit = 2537, kSeparationSpin = 2540;
}  // namespace line_fill_ids

namespace marker_fill_ids {
inline constexpr win::UINT kDialog = 2052;
inline constexpr int kColorButton = 2719;
inline constexpr int kMarkerButton = 2720, kOutlineButton = 2721;
inline constexpr int kGridRadio = 2717, kRandomRadio = 2718;
}  // namespace marker_fill_ids

namespace picture_fill_ids {
inline constexpr win::UINT kDialog = 2056;
// The label is the kind of id a picture page hands to the picture loading through
// PicturePage::StatusLabel().
inline constexpr int kPictureButton = 2768, kStatusLabel = 2806;
inline constexpr int kForegroundButton = 2764, kForegroundLabel = 2813;
inline constexpr int kBackgroundButton = 2765, kBackgroundLabel = 2810;
inline constexpr int kTransparentButton = 2860, kTransparentLabel = 2861;
inline constexpr int kSwapCheck = 2809;
inline constexpr int kOutlineButton = 2769;
inline constexpr int kAngleEdit = 2762, kAngleSpin = 2763;
// The scale ids interleave: 2622 is the Y edit, 2624 the X spin, 2626 the Y spin and 2628 the X
// edit. Reading them in numeric order would mix up the axes.
inline constexpr int kXScaleEdit = 2628, kXScaleSpin = 2624;
inline constexpr int kYScaleEdit = 2622, kYScaleSpin = 2626;
}  // namespace picture_fill_ids

namespace simple_fill_ids {
inline constexpr win::UINT kDialog = 2060;
inline constexpr int kColorButton = 2526, kOutlineColorButton = 2527;
// The outline has two buttons, this one and the colour button 2527, so a handler for one does not
// cover the other.
inline constexpr int kOutlineButton = 2770;
inline constexpr int kOutlineWidthEdit = 2528, kOutlineWidthSpin = 2529;
}  // namespace simple_fill_ids

}  // namespace symbology
