/*
 * Builds the dialog templates of six fill pages: fill properties, gradient, line, marker, picture
 * and simple fill. FillPageDialogs gathers the items of one page in a local list, moves the list
 * into a template and goes on to the next, so nothing is shared between pages. Item order is part
 * of the layout: labels precede the control their mnemonic selects, and AddField keeps a spin
 * right behind its edit.
 */
#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "symbology/pages/FillPageIds.h"

namespace symbology {

// The blocks keep the id namespaces apart, as names like kDialog, kAngleEdit and kOutlineButton
// occur in several of them.
std::vector<win::DialogTemplate> FillPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace fill_properties_ids;
    std::vector<win::DialogItem> items;
    // From x = 5 the label takes 50 units and the edit runs from 57 to 97. The spin's template
    // place, 97 to 107, lies beyond this dialog's width of 99, but UDS_ALIGNRIGHT moves it inside
    // the edit's right end, so the field still fits.
    AddField(items, kXOffsetEdit, kXOffsetSpin, "Offset X:", 5, 5);
    AddField(items, kYOffsetEdit, kYOffsetSpin, "Offset Y:", 5, 20);
    AddField(items, kXSeparationEdit, kXSeparationSpin, "Separation X:", 5, 40);
    AddField(items, kYSeparationEdit, kYSeparationSpin, "Separation Y:", 5, 55);
    dialogs.push_back(PageDialog(kDialog, "Fill Properties", 99, 127, std::move(items)));
  }
  {
    using namespace gradient_fill_ids;
    std::vector<win::DialogItem> items;
    AddField(items, kIntervalsEdit, kIntervalsSpin, "Intervals:", 5, 5);
    AddField(items, kPercentageEdit, kPercentageSpin, "Percentage:", 5, 20);
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 35);
    items.push_back(Label(win::IDC_STATIC, "Style:", 120, 7, 30));
    // A drop list's height of 80 covers the opened list too, which is why the next list can start
    // only 20 units lower.
    items.push_back(DropList(kStyleList, 150, 5));
    // Owner-drawn, so the page has to paint the entries itself.
    items.push_back(DropList(kRampList, 150, 25, win::CBS_OWNERDRAWFIXED));
    // The style argument replaces kShown rather than adding to it, so these controls exist under
    // their ids but are neither visible nor enabled.
    items.push_back(Radio(kRampRadio, "Ramp", 120, 45, kHiddenDisabled));
    items.push_back(Radio(kNameRadio, "Name", 170, 45, kHiddenDisabled));
    items.push_back(Button(kMorePropertiesButton, "More Properties...", 120, 60, kHiddenDisabled));
    items.push_back(Button(kOutlineButton, "Outline...", 5, 60));
    dialogs.push_back(PageDialog(kDialog, "Gradient Fill", 281, 109, std::move(items)));
  }
  {
    using namespace line_fill_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    // The button starts at 57, in line with the edits that AddField places below it.
    items.push_back(ColorButton(kColorButton, 57, 5));
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 25);
    AddField(items, kOffsetEdit, kOffsetSpin, "Offset:", 5, 40);
    AddField(items, kSeparationEdit, kSeparationSpin, "Separation:", 5, 55);
    items.push_back(Button(kLineButton, "Line...", 120, 5));
    items.push_back(Button(kOutlineButton, "Outline...", 120, 25));
    dialogs.push_back(PageDialog(kDialog, "Line Fill", 195, 97, std::move(items)));
  }
  {
    using namespace marker_fill_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    items.push_back(Button(kMarkerButton, "Marker...", 110, 5));
    items.push_back(Button(kOutlineButton, "Outline...", 110, 25));
    // Starts the group that Grid and Random form; Random must follow without WS_GROUP to stay in
    // it.
    items.push_back(Radio(kGridRadio, "Grid", 5, 30, kShown | win::WS_GROUP));
    items.push_back(Radio(kRandomRadio, "Random", 5, 45));
    dialogs.push_back(PageDialog(kDialog, "Marker Fill", 185, 71, std::move(items)));
  }
  {
    using namespace picture_fill_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Button(kPictureButton, "Picture...", 5, 5));
    // This label and the three colour labels have ids of their own instead of IDC_STATIC, so each
    // can be addressed singly. The width of 220 leaves room for a longer text: it ends at 290 of
    // 304.
    items.push_back(Label(kStatusLabel, "No Picture Loaded.", 70, 7, 220));
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 25);
    AddField(items, kXScaleEdit, kXScaleSpin, "Scale X:", 5, 40);
    AddField(items, kYScaleEdit, kYScaleSpin, "Scale Y:", 5, 55);
    // The colour rows are 18 units apart, against 15 for the fields on the left, because colour
    // buttons are 14 high and edits 12.
    items.push_back(Label(kForegroundLabel, "Foreground Color:", 150, 27, 70));
    items.push_back(ColorButton(kForegroundButton, 225, 25));
    items.push_back(Label(kBackgroundLabel, "Background Color:", 150, 45, 70));
    items.push_back(ColorButton(kBackgroundButton, 225, 43));
    items.push_back(Label(kTransparentLabel, "Transparent Color:", 150, 63, 70));
    items.push_back(ColorButton(kTransparentButton, 225, 61));
    items.push_back(
        Check(kSwapCheck, "Swap Foreground and Background Color on 1 bit Images", 5, 80, 250));
    items.push_back(Button(kOutlineButton, "Outline...", 5, 100));
    dialogs.push_back(PageDialog(kDialog, "Picture Fill", 304, 121, std::move(items)));
  }
  {
    using namespace simple_fill_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    // The o is underlined because "&Color:" above has the c; each mnemonic leads to the button
    // pushed right after its label.
    items.push_back(Label(win::IDC_STATIC, "Outline C&olor:", 5, 27, 50));
    items.push_back(ColorButton(kOutlineColorButton, 57, 25));
    AddField(items, kOutlineWidthEdit, kOutlineWidthSpin, "Outline Width:", 5, 45);
    items.push_back(Button(kOutlineButton, "Outline...", 120, 5));
    dialogs.push_back(PageDialog(kDialog, "Simple Fill", 227, 95, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
