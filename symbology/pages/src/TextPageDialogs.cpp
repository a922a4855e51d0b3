#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "TextPageIds.h"

namespace symbology {

std::vector<win::DialogTemplate> TextPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace formatted_text_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Text Position:", 5, 5));
    items.push_back(Radio(kPositionNormal, "Normal", 5, 17, kShown | win::WS_GROUP));
    items.push_back(Radio(kPositionSuperscript, "Superscript", 5, 29));
    items.push_back(Radio(kPositionSubscript, "Subscript", 5, 41));
    items.push_back(Label(win::IDC_STATIC, "Text Case:", 70, 5));
    items.push_back(Radio(kCaseNormal, "Normal", 70, 17, kShown | win::WS_GROUP));
    items.push_back(Radio(kCaseAllCaps, "All Caps", 70, 29));
    items.push_back(Radio(kCaseSmallCaps, "Small Caps", 70, 41));
    // The direction group is never shown.
    items.push_back(Label(win::IDC_STATIC, "Text Direction:", 135, 5, 60));
    items.back().style = kHiddenDisabled;
    items.push_back(
        Radio(kDirectionHorizontal, "Horizontal", 135, 17, kHiddenDisabled | win::WS_GROUP));
    items.push_back(Radio(kDirectionAngle, "Angle", 135, 29, kHiddenDisabled));
    items.push_back(Radio(kDirectionVertical, "Vertical", 135, 41, kHiddenDisabled));
    AddField(items, kCharacterSpacingEdit, kCharacterSpacingSpin, "Character Spacing:", 5, 60);
    AddField(items, kLeadingEdit, kLeadingSpin, "Leading:", 5, 75);
    items.push_back(Label(kFlipAngleLabel, "Flip Angle:", 5, 92, 50));
    items.push_back(Edit(kFlipAngleEdit, 57, 90));
    items.push_back(Spin(kFlipAngleSpin, 97, 90));
    AddField(items, kCharacterWidthEdit, kCharacterWidthSpin, "Character Width:", 120, 60);
    AddField(items, kWordSpacingEdit, kWordSpacingSpin, "Word Spacing:", 120, 75);
    items.push_back(Check(kKerningCheck, "Kerning", 120, 92, 60));
    dialogs.push_back(PageDialog(kDialog, "Formatted Text", 260, 110, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
