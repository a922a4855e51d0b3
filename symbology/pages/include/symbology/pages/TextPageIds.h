// Control ids of the text symbol pages' dialogs, page by page.
#pragma once

#include "win/Types.h"

namespace symbology {

namespace simple_text_ids {
inline constexpr win::UINT kDialog = 2064;
inline constexpr int kFontList = 2889, kSizeList = 2890;
inline constexpr int kBoldButton = 2892, kItalicButton = 2893, kUnderlineButton = 2894,
                     kStrikethroughButton = 2895;
inline constexpr int kCjkOrientationCheck = 2904;
inline constexpr int kColorButton = 2550;
inline constexpr int kAngleEdit = 2508, kAngleSpin = 2525, kAngleLabel = 2902;
inline constexpr int kXOffsetEdit = 2517, kXOffsetSpin = 2520;
inline constexpr int kYOffsetEdit = 2522, kYOffsetSpin = 2524;
// The radios are not consecutive, so each needs its own id and value pair; 2537, for one, is none
// of them.
inline constexpr int kVerticalGroup = 2532, kTop = 2536, kVerticalCenter = 2539, kBaseline = 2542,
                     kBottom = 2543;
// By number, right (2545) comes before centre (2546). The group's radios end at 2547, as 2548 is
// already the clip check.
inline constexpr int kHorizontalGroup = 2533, kLeft = 2544, kRight = 2545, kHorizontalCenter = 2546,
                     kFull = 2547;
inline constexpr int kRightToLeftCheck = 2549;
inline constexpr int kBreakCharacterEdit = 2505, kBreakCharacterSpin = 2551;
inline constexpr int kClipCheck = 2548;
}  // namespace simple_text_ids

namespace advanced_text_ids {
inline constexpr win::UINT kDialog = 2036;
// The button is enabled only while the check is on and the page is not read-only.
inline constexpr int kFillPatternCheck = 2588, kFillPatternButton = 2559;
// Unlike the fill pattern button, this one stays enabled on a read-only page while the background
// is on, so that it can be viewed.
inline constexpr int kBackgroundCheck = 2586, kBackgroundButton = 2561;
inline constexpr int kShadowGroup = 2552, kShadowColorButton = 2553;
// The two edits are adjacent and the spins follow, so each spin is its edit plus 2: 2554 goes with
// 2556, and 2555 is the Y edit.
inline constexpr int kShadowXOffsetEdit = 2554, kShadowXOffsetSpin = 2556;
inline constexpr int kShadowYOffsetEdit = 2555, kShadowYOffsetSpin = 2557;
// Disabled at the first activation, whether or not the page is read-only.
inline constexpr int kTypesettingCheck = 2558;
}  // namespace advanced_text_ids

namespace formatted_text_ids {
inline constexpr win::UINT kDialog = 2045;
inline constexpr int kPositionNormal = 2563, kPositionSuperscript = 2564, kPositionSubscript = 2565;
// Small caps (2567) is numbered before all caps (2568), against the order here.
inline constexpr int kCaseNormal = 2566, kCaseAllCaps = 2568, kCaseSmallCaps = 2567;
// Vertical (2577) likewise comes before angle (2578), so values should be paired by name, not
// counted from the first id.
inline constexpr int kDirectionHorizontal = 2576, kDirectionAngle = 2578, kDirectionVertical = 2577;
inline constexpr int kCharacterSpacingEdit = 2570, kCharacterSpacingSpin = 2575;
inline constexpr int kLeadingEdit = 2573, kLeadingSpin = 2574;
inline constexpr int kFlipAngleEdit = 2579, kFlipAngleSpin = 2580, kFlipAngleLabel = 2903;
inline constexpr int kCharacterWidthEdit = 2560, kCharacterWidthSpin = 2562;
inline constexpr int kWordSpacingEdit = 2571, kWordSpacingSpin = 2572;
inline constexpr int kKerningCheck = 2569;
}  // namespace formatted_text_ids

}  // namespace symbology
