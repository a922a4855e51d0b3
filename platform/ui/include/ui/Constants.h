// Constants: the numeric values the designer's code passes to and reads from the toolkit, with
// the values of the Windows language runtime so that code and stored settings read the same.
#pragma once

#include <cstdint>

namespace ui {

// Form::Show.
inline constexpr int16_t vbModeless = 0;
inline constexpr int16_t vbModal = 1;

// Control::SetAlign: docking to the bottom edge of the container.
inline constexpr int16_t vbAlignBottom = 2;

// Why a form is being unloaded (QueryUnload's unloadMode).
inline constexpr int16_t vbFormControlMenu = 0;  // the close box or the system menu
inline constexpr int16_t vbFormCode = 1;         // Unload called by code
inline constexpr int16_t vbAppWindows = 2;
inline constexpr int16_t vbAppTaskManager = 3;
inline constexpr int16_t vbFormMDIForm = 4;
inline constexpr int16_t vbFormOwner = 5;

// Window states.
inline constexpr int16_t vbNormal = 0;
inline constexpr int16_t vbMinimized = 1;
inline constexpr int16_t vbMaximized = 2;

// Scroll bars of a text box (ScrollBars).
inline constexpr int16_t vbSBNone = 0;
inline constexpr int16_t vbHorizontal = 1;
inline constexpr int16_t vbVertical = 2;
inline constexpr int16_t vbBoth = 3;

// Border styles of a form.
inline constexpr int16_t vbBSNone = 0;
inline constexpr int16_t vbFixedSingle = 1;
inline constexpr int16_t vbSizable = 2;
inline constexpr int16_t vbFixedDialog = 3;

// Mouse pointers.
inline constexpr int16_t vbDefault = 0;
inline constexpr int16_t vbArrow = 1;
inline constexpr int16_t vbSizeNS = 7;
inline constexpr int16_t vbSizeWE = 9;
inline constexpr int16_t vbHourglass = 11;
inline constexpr int16_t vbNoDrop = 12;
inline constexpr int16_t vbCustom = 99;

// Mouse buttons and shift state.
inline constexpr int16_t vbLeftButton = 1;
inline constexpr int16_t vbRightButton = 2;
inline constexpr int16_t vbMiddleButton = 4;
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Key codes.
inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeySpace = 32;
inline constexpr int16_t vbKeyPageUp = 33;
inline constexpr int16_t vbKeyPageDown = 34;
inline constexpr int16_t vbKeyEnd = 35;
inline constexpr int16_t vbKeyHome = 36;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyUp = 38;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDown = 40;
inline constexpr int16_t vbKeyDelete = 46;
inline constexpr int16_t vbKeyF1 = 112;
inline constexpr int16_t vbKeyF2 = 113;

// Check box values.
inline constexpr int16_t vbUnchecked = 0;
inline constexpr int16_t vbChecked = 1;
inline constexpr int16_t vbGrayed = 2;

// Combo box styles.
inline constexpr int16_t vbComboDropDown = 0;
inline constexpr int16_t vbComboSimple = 1;
inline constexpr int16_t vbComboDropDownList = 2;

// Text alignment of labels and text boxes.
inline constexpr int16_t vbLeftJustify = 0;
inline constexpr int16_t vbRightJustify = 1;
inline constexpr int16_t vbCenter = 2;

// Colours: system colours carry the high bit.
inline constexpr int32_t vbButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t vbButtonShadow = static_cast<int32_t>(0x80000010);
inline constexpr int32_t vbWindowBackground = static_cast<int32_t>(0x80000005);
inline constexpr int32_t vbWindowText = static_cast<int32_t>(0x80000008);
inline constexpr int32_t vbApplicationWorkspace = static_cast<int32_t>(0x8000000C);
inline constexpr int32_t vb3DHighlight = static_cast<int32_t>(0x80000014);
inline constexpr int32_t vbButtonText = static_cast<int32_t>(0x80000012);
inline constexpr int32_t vbInfoText = static_cast<int32_t>(0x80000017);
inline constexpr int32_t vbInfoBackground = static_cast<int32_t>(0x80000018);

}  // namespace ui
