// Controls of dialog 2048 "Line Decoration Editor". The zoom controls are CEditorDialog's.
#pragma once

namespace symbology::line_decoration_editor_ids {

inline constexpr unsigned kDialog = 2048;
// The control numbers have to agree with the dialog's resource template, since Item and
// HandleCommand find the controls by them.
inline constexpr int kPreview = 2501;
inline constexpr int kStraightLine = 2755;
inline constexpr int kJaggedLine = 2756;
inline constexpr int kElementList = 2784;
inline constexpr int kAddElement = 2788;
inline constexpr int kRemoveElement = 2787;
inline constexpr int kElementUp = 2786;
inline constexpr int kElementDown = 2785;
inline constexpr int kCopyElement = 2792;
inline constexpr int kPasteElement = 2791;
// InitButtons gives these two a picture like the other buttons but disables them, and no command
// is attached to either.
inline constexpr int kUnusedButton1 = 2790;
inline constexpr int kUnusedButton2 = 2789;
inline constexpr int kTypeList = 2780;
inline constexpr int kUnitsList = 2781;
inline constexpr int kPageTabs = 2782;
inline constexpr int kPageArea = 2783;

// These are bitmap resources, not controls. InitButtons pairs each with the option button it
// illustrates.
inline constexpr unsigned kStraightLineBitmap = 2019;
inline constexpr unsigned kJaggedLineBitmap = 2020;

}  // namespace symbology::line_decoration_editor_ids
