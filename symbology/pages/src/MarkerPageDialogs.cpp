/*
 * Builds the dialog templates of four marker pages: arrow, character, picture and simple. Each
 * block fills a list of items from the shared item helpers, wraps it with a title and a size into
 * a page dialog and moves it into the result. The control ids come from the namespace each block
 * opens, and they are what ties a template to the page code that handles it. Positions are fixed
 * by hand, so moving or widening one item means checking its neighbours and the dialog's size.
 */
#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "symbology/pages/MarkerPageIds.h"

namespace symbology {

std::vector<win::DialogTemplate> MarkerPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace arrow_marker_ids;
    // The id namespaces share names such as kDialog and kColorButton, so each one is opened inside
    // its own block, where the names cannot clash.
    std::vector<win::DialogItem> items;
    // The ampersand makes C the label's access key. A static text cannot take the focus, so the
    // key goes to the next control in item order, and the colour button must therefore follow its
    // label directly.
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 25);
    AddField(items, kLengthEdit, kLengthSpin, "Length:", 5, 40);
    AddField(items, kWidthEdit, kWidthSpin, "Width:", 5, 55);
    AddField(items, kXOffsetEdit, kXOffsetSpin, "X Offset:", 5, 75);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Y Offset:", 5, 90);
    dialogs.push_back(PageDialog(kDialog, "Arrow Marker", 238, 119, std::move(items)));
  }
  {
    using namespace character_marker_ids;
    std::vector<win::DialogItem> items;
    items.push_back({win::IDC_STATIC, win::kStaticClass, "", 5, 5, 180, 170, kShown});
    // Replaces the IDC_STATIC given above, so that the frame can be found by an id of its own. It
    // spans 5 to 185 across, which leaves a gap before the column at 195.
    items.back().id = kPickerFrame;
    items.push_back(Label(win::IDC_STATIC, "Size:", 195, 7, 30));
    // For a drop-down combo box the height of 80 includes the opened list, not just the closed
    // field. CBS_DROPDOWN also lets the user type a size that is not in the list.
    items.push_back({kSizeList, win::kComboBoxClass, "", 230, 5, 60, 80,
                     kShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWN});
    items.push_back(Label(win::IDC_STATIC, "&Color:", 195, 25, 30));
    items.push_back(ColorButton(kColorButton, 230, 23));
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 195, 45);
    AddField(items, kXOffsetEdit, kXOffsetSpin, "Offset X:", 195, 65);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Offset Y:", 195, 80);
    // The two scale fields keep their ids and their places in the layout but are created with
    // kHiddenDisabled, unlike the fields above them.
    AddField(items, kXScaleEdit, kXScaleSpin, "Scale X:", 195, 100, kHiddenDisabled);
    AddField(items, kYScaleEdit, kYScaleSpin, "Scale Y:", 195, 115, kHiddenDisabled);
    dialogs.push_back(PageDialog(kDialog, "Character Marker", 315, 181, std::move(items)));
  }
  {
    using namespace picture_marker_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Button(kPictureButton, "Picture...", 5, 5));
    // This label has an id of its own instead of IDC_STATIC, so its text can be replaced while the
    // dialog is open.
    items.push_back(Label(kStatusLabel, "No Picture Loaded.", 70, 7, 220));
    AddField(items, kSizeEdit, kSizeSpin, "Size:", 5, 25);
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 40);
    AddField(items, kXOffsetEdit, kXOffsetSpin, "X Offset:", 5, 55);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Y Offset:", 5, 70);
    items.push_back(Label(kForegroundLabel, "Foreground Color:", 150, 27, 70));
    items.push_back(ColorButton(kForegroundButton, 225, 25));
    items.push_back(Label(kBackgroundLabel, "Background Color:", 150, 45, 70));
    items.push_back(ColorButton(kBackgroundButton, 225, 43));
    items.push_back(Label(kTransparentLabel, "Transparent Color:", 150, 63, 70));
    items.push_back(ColorButton(kTransparentButton, 225, 61));
    items.push_back(
        Check(kSwapCheck, "Swap Foreground and Background Color on 1 bit Images", 5, 95, 250));
    dialogs.push_back(PageDialog(kDialog, "Picture Marker", 310, 138, std::move(items)));
  }
  {
    using namespace simple_marker_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    items.push_back(Label(win::IDC_STATIC, "&Style:", 5, 25, 50));
    // Narrower than the others: the outline column starts beside it.
    win::DialogItem style = DropList(kStyleList, 57, 23);
    // Starting at 57, a width of 60 ends the list at 117, just short of the outline column at 120.
    style.cx = 60;
    items.push_back(style);
    AddField(items, kSizeEdit, kSizeSpin, "Size:", 5, 45);
    AddField(items, kXOffsetEdit, kXOffsetSpin, "X Offset:", 5, 60);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Y Offset:", 5, 75);
    items.push_back(Check(kOutlineCheck, "Use Outline", 120, 5, 80));
    AddField(items, kOutlineSizeEdit, kOutlineSizeSpin, "Outline Size:", 120, 20);
    items.push_back(Label(win::IDC_STATIC, "&Outline Color:", 120, 40, 50));
    items.push_back(ColorButton(kOutlineColorButton, 172, 38));
    dialogs.push_back(PageDialog(kDialog, "Simple Marker", 238, 119, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
