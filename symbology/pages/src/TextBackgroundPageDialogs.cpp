/*
 * Builds in-memory dialog templates for the balloon callout, line callout, marker background,
 * simple line callout and mask pages. Each page has its own block, which opens that page's id
 * namespace, collects controls in a local vector and moves them into a template appended to the
 * result. The block scope matters, because names such as kDialog, kToleranceEdit and kSymbolButton
 * recur from page to page with ids of their own.
 */
#include <iterator>

#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "symbology/pages/TextBackgroundPageIds.h"

namespace symbology {

std::vector<win::DialogTemplate> TextBackgroundPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace balloon_callout_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Style:", 5, 5, 50));
    // A Win32 radio group runs from a control with WS_GROUP to the next one that has it, so just
    // the first radio carries the style.
    items.push_back(BitmapRadio(kRectangleRadio, 10, 17, kShown | win::WS_GROUP));
    items.push_back(BitmapRadio(kRoundedRadio, 10, 37));
    // The oval is never shown.
    items.push_back(BitmapRadio(kOvalRadio, 10, 57, win::WS_CHILD));
    AddField(items, kToleranceEdit, kToleranceSpin, "Leader Tolerance:", 60, 5, kShown,
             kWideFieldLabel);
    items.push_back(Label(win::IDC_STATIC, "Margins:", 60, 25));
    AddField(items, kLeftEdit, kLeftSpin, "Left:", 65, 38);
    AddField(items, kRightEdit, kRightSpin, "Right:", 65, 53);
    AddField(items, kTopEdit, kTopSpin, "Top:", 65, 68);
    AddField(items, kBottomEdit, kBottomSpin, "Bottom:", 65, 83);
    items.push_back(Button(kSymbolButton, "Symbol...", 5, 100));
    // The move empties the block's vector into the template, so a control has to be pushed before
    // this call to be part of the dialog.
    dialogs.push_back(PageDialog(kDialog, "Balloon Callout", 220, 120, std::move(items)));
  }
  {
    using namespace line_callout_ids;
    std::vector<win::DialogItem> items;
    AddField(items, kGapEdit, kGapSpin, "Gap:", 5, 5, kShown, kWideFieldLabel);
    AddField(items, kToleranceEdit, kToleranceSpin, "Leader Tolerance:", 5, 20, kShown,
             kWideFieldLabel);
    items.push_back(Label(win::IDC_STATIC, "Margins:", 5, 38));
    AddField(items, kLeftEdit, kLeftSpin, "Left:", 10, 50);
    AddField(items, kRightEdit, kRightSpin, "Right:", 10, 65);
    AddField(items, kTopEdit, kTopSpin, "Top:", 10, 80);
    AddField(items, kBottomEdit, kBottomSpin, "Bottom:", 10, 95);
    // Each check ends at 178 (128 + 50) and its button starts at 183, two units higher than the
    // check.
    items.push_back(Check(kLeaderCheck, "Leader", 128, 5, 50));
    items.push_back(Button(kLeaderButton, "Symbol...", 183, 3));
    items.push_back(Check(kAccentBarCheck, "Accent Bar", 128, 22, 50));
    items.push_back(Button(kAccentBarButton, "Symbol...", 183, 20));
    items.push_back(Check(kBorderCheck, "Border", 128, 39, 50));
    items.push_back(Button(kBorderButton, "Symbol...", 183, 37));
    items.push_back(Label(win::IDC_STATIC, "Style:", 128, 58));
    for (size_t i = 0; i < std::size(kStyleRadios); ++i) {
      // Four radios fill a row: i = 5 gives column 1 of row 1, so x = 128 + 45 = 173 and y = 72 +
      // 22 = 94. A third row would start at y = 116, just 4 units above the bottom of the 120-unit
      // dialog.
      const auto x = static_cast<win::LONG>(128 + 45 * (i % 4));
      const auto y = static_cast<win::LONG>(72 + 22 * (i / 4));
      items.push_back(BitmapRadio(kStyleRadios[i], x, y, kShown | (i == 0 ? win::WS_GROUP : 0)));
    }
    dialogs.push_back(PageDialog(kDialog, "Line Callout", 305, 120, std::move(items)));
  }
  {
    using namespace marker_background_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Check(kScaleToFitCheck, "Scale marker to fit text", 5, 5));
    // The mnemonic of a static label moves the focus to the next control that can take it, so the
    // color button has to follow its label directly.
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 22, 40));
    items.push_back(ColorButton(kColorButton, 57, 20));
    AddField(items, kSizeEdit, kSizeSpin, "Si&ze:", 5, 40);
    items.push_back(Button(kSymbolButton, "Symbol...", 5, 60));
    dialogs.push_back(PageDialog(kDialog, "Marker Text Background", 160, 82, std::move(items)));
  }
  {
    using namespace simple_line_callout_ids;
    std::vector<win::DialogItem> items;
    AddField(items, kToleranceEdit, kToleranceSpin, "&Leader Tolerance:", 5, 5, kShown,
             kWideFieldLabel);
    items.push_back(Button(kSymbolButton, "&Symbol...", 5, 25));
    items.push_back(
        Check(kAutoSnapCheck, "&Automatically snap the leader to the text.", 5, 45, 180));
    dialogs.push_back(PageDialog(kDialog, "Simple Line Callout", 200, 62, std::move(items)));
  }
  {
    using namespace mask_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Style:", 5, 5, 50));
    // None and Halo form one group, opened by WS_GROUP on None.
    items.push_back(Radio(kNoneRadio, "None", 10, 18, kShown | win::WS_GROUP));
    items.push_back(Radio(kHaloRadio, "Halo", 10, 31));
    AddField(items, kSizeEdit, kSizeSpin, "Size:", 5, 50);
    items.push_back(Button(kSymbolButton, "Symbol...", 5, 70));
    dialogs.push_back(PageDialog(kDialog, "Mask", 160, 92, std::move(items)));
  }
  return dialogs;
}

}  // namespace symbology
