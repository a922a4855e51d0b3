/*
 * Builds the dialog templates of the General, Advanced Text and Formatted Text pages, one block
 * per page, each with its own id namespace and control vector. Controls the user is not meant to
 * see are still put into the templates, without WS_VISIBLE, so they exist in the dialog and can be
 * reached by id. Several styles are patched on the item added last, which ties those statements to
 * the push just before them.
 */
#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "symbology/pages/TextPageIds.h"

namespace symbology {

std::vector<win::DialogTemplate> TextPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace simple_text_ids;
    // Without WS_VISIBLE the control is created and keeps its id, but it is not drawn and takes no
    // input.
    constexpr win::DWORD kHidden = win::WS_CHILD;
    // BS_PUSHLIKE draws the check box as a button that stays down while ticked, and
    // BS_AUTOCHECKBOX lets it toggle itself on a click.
    constexpr win::DWORD kStyleButton =
        kShown | win::WS_TABSTOP | win::BS_AUTOCHECKBOX | win::BS_PUSHLIKE;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Font:", 5, 7, 30));
    items.push_back(DropList(kFontList, 40, 5));
    items.push_back(Label(win::IDC_STATIC, "Size:", 140, 7, 25));
    // The height of 80 includes the dropped-down list, not just the closed box. CBS_DROPDOWN also
    // lets the user type a size that is not in the list.
    items.push_back({kSizeList, win::kComboBoxClass, "", 165, 5, 45, 80,
                     kShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWN});
    win::LONG x = 215;
    // The four buttons are 14 wide and 16 apart, at x = 215, 231, 247 and 263, so the last ends at
    // 277 in a dialog 290 wide.
    for (int id : {kBoldButton, kItalicButton, kUnderlineButton, kStrikethroughButton}) {
      items.push_back({id, win::kButtonClass, "", x, 5, 14, 14, kStyleButton});
      x += 16;
    }
    items.push_back(Check(kCjkOrientationCheck, "CJK character orientation", 40, 22));
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 40, 30));
    items.push_back(ColorButton(kColorButton, 40, 38));
    // Angle is laid out by hand because its label needs an id of its own, and the AddField calls
    // pass none for the label.
    items.push_back(Label(kAngleLabel, "Angle:", 5, 60, 50));
    items.push_back(Edit(kAngleEdit, 57, 58));
    items.push_back(Spin(kAngleSpin, 97, 58));
    AddField(items, kXOffsetEdit, kXOffsetSpin, "X Offset:", 5, 75);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Y Offset:", 5, 90);
    items.push_back({kVerticalGroup, win::kButtonClass, "Vertical Alignment", 130, 38, 70, 62,
                     kShown | win::BS_GROUPBOX});
    items.push_back(Radio(kTop, "Top", 135, 50, kShown | win::WS_GROUP));
    items.push_back(Radio(kVerticalCenter, "Center", 135, 61));
    items.push_back(Radio(kBaseline, "Baseline", 135, 72));
    items.push_back(Radio(kBottom, "Bottom", 135, 83));
    // WS_GROUP on this box closes the vertical radios' group, and the one on Left opens the
    // horizontal group. The frames themselves group nothing: the radios are siblings of the boxes,
    // not their children.
    items.push_back({kHorizontalGroup, win::kButtonClass, "Horizontal Alignment", 205, 38, 75, 62,
                     kShown | win::BS_GROUPBOX | win::WS_GROUP});
    items.push_back(Radio(kLeft, "Left", 210, 50, kShown | win::WS_GROUP));
    items.push_back(Radio(kRight, "Right", 210, 61));
    items.push_back(Radio(kHorizontalCenter, "Center", 210, 72));
    items.push_back(Radio(kFull, "Full", 210, 83));
    items.push_back(
        Check(kRightToLeftCheck, "Right to left (Hebrew and Arabic fonts only)", 5, 108, 200));
    // Ends the group of horizontal radios before the check box. It changes the item added last, so
    // nothing may be pushed in between.
    items.back().style |= win::WS_GROUP;
    // The break character index and the clip are never shown.
    AddField(items, kBreakCharacterEdit, kBreakCharacterSpin, "Break Character Index:", 5, 122,
             kHidden);
    items.push_back(Check(kClipCheck, "Clip", 150, 122, 40));
    // Clears just the visible bit and leaves the rest of the check box's style as Check made it.
    items.back().style &= ~win::WS_VISIBLE;
    dialogs.push_back(PageDialog(kDialog, "General", 290, 140, std::move(items)));
  }
  {
    using namespace advanced_text_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Check(kFillPatternCheck, "Text fill pattern", 5, 7, 90));
    items.push_back(Button(kFillPatternButton, "Properties...", 100, 5));
    items.push_back(Check(kBackgroundCheck, "Text Background", 5, 27, 90));
    items.push_back(Button(kBackgroundButton, "Properties...", 100, 25));
    items.push_back(
        {kShadowGroup, win::kButtonClass, "Shadow:", 5, 45, 160, 70, kShown | win::BS_GROUPBOX});
    items.push_back(ColorButton(kShadowColorButton, 12, 58));
    AddField(items, kShadowXOffsetEdit, kShadowXOffsetSpin, "X Offset:", 12, 78);
    AddField(items, kShadowYOffsetEdit, kShadowYOffsetSpin, "Y Offset:", 12, 95);
    // Never shown.
    items.push_back(Check(kTypesettingCheck, "Typesetting:", 5, 122, 80));
    items.back().style &= ~win::WS_VISIBLE;
    dialogs.push_back(PageDialog(kDialog, "Advanced Text", 200, 140, std::move(items)));
  }
  {
    using namespace formatted_text_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Text Position:", 5, 5));
    items.push_back(Radio(kPositionNormal, "Normal", 5, 17, kShown | win::WS_GROUP));
    items.push_back(Radio(kPositionSuperscript, "Superscript", 5, 29));
    items.push_back(Radio(kPositionSubscript, "Subscript", 5, 41));
    items.push_back(Label(win::IDC_STATIC, "Text Case:", 70, 5));
    // A new group starts here. Without WS_GROUP the case radios would join the position radios,
    // and the two choices would no longer be independent.
    items.push_back(Radio(kCaseNormal, "Normal", 70, 17, kShown | win::WS_GROUP));
    items.push_back(Radio(kCaseAllCaps, "All Caps", 70, 29));
    items.push_back(Radio(kCaseSmallCaps, "Small Caps", 70, 41));
    // The direction group is never shown.
    items.push_back(Label(win::IDC_STATIC, "Text Direction:", 135, 5, 60));
    // Replaces the label's whole style, where the other hidden items on these pages just lose
    // their visible bit.
    items.back().style = kHiddenDisabled;
    // WS_GROUP is needed although the radio is hidden: it ends the case group at Small Caps and
    // keeps the direction radios out of it.
    items.push_back(
        Radio(kDirectionHorizontal, "Horizontal", 135, 17, kHiddenDisabled | win::WS_GROUP));
    items.push_back(Radio(kDirectionAngle, "Angle", 135, 29, kHiddenDisabled));
    items.push_back(Radio(kDirectionVertical, "Vertical", 135, 41, kHiddenDisabled));
    AddField(items, kCharacterSpacingEdit, kCharacterSpacingSpin, "Character Spacing:", 5, 60,
             kShown, kWideFieldLabel);
    AddField(items, kLeadingEdit, kLeadingSpin, "Leading:", 5, 75, kShown, kWideFieldLabel);
    items.push_back(Label(kFlipAngleLabel, "Flip Angle:", 5, 92, kWideFieldLabel));
    // Placed by hand, like Angle on the General page, for the sake of the label's id. The edit
    // starts 2 units after the label and the spin 40 after the edit, the same step as 57 to 97
    // there.
    items.push_back(Edit(kFlipAngleEdit, 5 + kWideFieldLabel + 2, 90));
    items.push_back(Spin(kFlipAngleSpin, 5 + kWideFieldLabel + 42, 90));
    AddField(items, kCharacterWidthEdit, kCharacterWidthSpin, "Character Width:", 135, 60, kShown,
             kWideFieldLabel);
    AddField(items, kWordSpacingEdit, kWordSpacingSpin, "Word Spacing:", 135, 75, kShown,
             kWideFieldLabel);
    items.push_back(Check(kKerningCheck, "Kerning", 135, 92, 60));
    dialogs.push_back(PageDialog(kDialog, "Formatted Text", 260, 110, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
