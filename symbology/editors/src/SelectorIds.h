// Controls of the symbol selector (dialog 2069), its option panels (2070 to 2073) and the
// "Save Symbol to Style" dialog (2074).
#pragma once

namespace symbology::selector_ids {

// CSaveToStyleDlg and the templates in SelectorResources.cpp find dialogs and controls by these
// numbers, so both sides must take them from here.
inline constexpr unsigned kSelectorDialog = 2069;
inline constexpr int kCategories = 2862;
inline constexpr int kItemList = 2649;
inline constexpr int kPreview = 2654;
// Marks the place of the option panel. Its template item has the panels' size of 124 by 90 and is
// not visible.
inline constexpr int kPanelArea = 2798;
inline constexpr int kProperties = 2653;
inline constexpr int kMoreSymbols = 2652;
inline constexpr int kSave = 2651;
inline constexpr int kReset = 2650;

inline constexpr unsigned kFillPanel = 2070;
inline constexpr unsigned kLinePanel = 2071;
inline constexpr unsigned kMarkerPanel = 2072;
inline constexpr unsigned kTextPanel = 2073;
// Control ids need be unique only within one dialog: the four panels share kColor, and the fill
// and line panels share kWidth and kWidthSpin.
inline constexpr int kColor = 2656;
inline constexpr int kOutlineColor = 2657;
inline constexpr int kWidth = 2796;
inline constexpr int kWidthSpin = 2797;
inline constexpr int kSize = 2658;
inline constexpr int kSizeSpin = 2659;
inline constexpr int kAngle = 2794;
inline constexpr int kAngleSpin = 2795;
inline constexpr int kTextOptions = 2891;
inline constexpr int kFontList = 2661;
inline constexpr int kFontSize = 2662;
inline constexpr int kBold = 2663;
inline constexpr int kItalic = 2664;
inline constexpr int kUnderline = 2665;
inline constexpr int kStrikethrough = 2667;
inline constexpr int kCjkOrientation = 2904;

inline constexpr unsigned kSaveDialog = 2074;
inline constexpr int kSaveName = 2655;
inline constexpr int kSaveCategory = 2631;

}  // namespace symbology::selector_ids
