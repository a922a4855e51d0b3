// Control ids of the text symbol pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace formatted_text_ids {
inline constexpr win::UINT kDialog = 2045;
inline constexpr int kPositionNormal = 2563, kPositionSuperscript = 2564, kPositionSubscript = 2565;
// Small Caps has the lower id although the dialog places All Caps before it, so a position in the
// group can't be computed from the id.
inline constexpr int kCaseNormal = 2566, kCaseAllCaps = 2568, kCaseSmallCaps = 2567;
// Vertical and Angle are swapped against the dialog's order in the same way.
inline constexpr int kDirectionHorizontal = 2576, kDirectionAngle = 2578, kDirectionVertical = 2577;
// The distance from edit to spin varies, 5 here and 1 for leading, so name both ids.
inline constexpr int kCharacterSpacingEdit = 2570, kCharacterSpacingSpin = 2575;
inline constexpr int kLeadingEdit = 2573, kLeadingSpin = 2574;
inline constexpr int kFlipAngleEdit = 2579, kFlipAngleSpin = 2580, kFlipAngleLabel = 2903;
inline constexpr int kCharacterWidthEdit = 2560, kCharacterWidthSpin = 2562;
inline constexpr int kWordSpacingEdit = 2571, kWordSpacingSpin = 2572;
inline constexpr int kKerningCheck = 2569;
}  // namespace formatted_text_ids

}  // namespace symbology
