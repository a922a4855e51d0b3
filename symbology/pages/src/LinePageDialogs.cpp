/*
 * Builds in memory the dialog templates of the line symbol pages and the arrow pictures for the
 * line decoration radios. Each page has a block of its own in LinePageDialogs, where that page's
 * ids are in scope; the block fills a list of items and moves it into a template. LinePageBitmaps
 * draws its pictures pixel by pixel through ArrowBitmap. Nothing is kept between calls, so each
 * call builds its result afresh. The ids tie a template to its page: the page finds its controls
 * by them, so both must use the same constants.
 */
#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "symbology/pages/LinePageIds.h"

namespace symbology {
namespace {

// An arrow along a line, pointing right, in a picture of 32 by 12 pixels: at the start, at the
// end or at both. Black, white and grey take the button colours when loaded.
win::BitmapResource ArrowBitmap(win::UINT id, bool atStart, bool atEnd) {
  constexpr win::LONG kWidth = 32, kHeight = 12;
  constexpr uint32_t kFace = 0xC0C0C0, kInk = 0x000000;
  win::BitmapResource bitmap;
  bitmap.id = id;
  bitmap.width = kWidth;
  bitmap.height = kHeight;
  // The buffer gets its full size, 384 pixels, before anything is drawn, since ink writes by index
  // and checks no bounds.
  bitmap.pixels.assign(static_cast<size_t>(kWidth * kHeight), kFace);
  // Pixels lie row by row, so (1, 6) is at index 6 * 32 + 1 = 193.
  auto ink = [&](win::LONG x, win::LONG y) {
    bitmap.pixels[static_cast<size_t>(y * kWidth + x)] = kInk;
  };
  // The shaft runs along row 6 from x = 1 to 30, leaving one pixel free at each side.
  for (win::LONG x = 1; x < kWidth - 1; ++x) ink(x, kHeight / 2);
  // Each step draws one pixel above and one below the shaft, further back from the tip. The tip
  // itself is already part of the shaft, so d starts at 1; at d = 4 the rows are 2 and 10, still
  // inside the 12.
  for (win::LONG d = 1; d <= 4; ++d) {
    // The tip is at x = 6 for the start and x = 30 for the end, and -1 means no arrow there. The
    // start tip can't be further left than 4, or its strokes would leave the row.
    for (win::LONG tip : {atStart ? 6 : -1, atEnd ? kWidth - 2 : -1}) {
      if (tip < 0) continue;
      ink(tip - d, kHeight / 2 - d);
      ink(tip - d, kHeight / 2 + d);
    }
  }
  return bitmap;
}

}  // namespace

// The order of the items matters in each block: it is the tab order, and it decides which radios
// belong together.
std::vector<win::DialogTemplate> LinePageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace cartographic_line_ids;
    std::vector<win::DialogItem> items;
    // The & makes C the access key. A label can't take the focus and passes it to the next
    // control, so the colour button must follow directly.
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    AddField(items, kWidthEdit, kWidthSpin, "Width:", 5, 25);
    items.push_back(Label(win::IDC_STATIC, "Line Caps", 5, 45));
    items.push_back(Radio(kButtRadio, "Butt", 10, 57, kShown | win::WS_GROUP));
    items.push_back(Radio(kRoundCapRadio, "Round", 10, 70));
    items.push_back(Radio(kSquareRadio, "Square", 10, 83));
    items.push_back(Label(win::IDC_STATIC, "Line Joins", 80, 45));
    // WS_GROUP begins a second group, so that a join is chosen apart from the caps above.
    items.push_back(Radio(kMiterRadio, "Miter", 85, 57, kShown | win::WS_GROUP));
    items.push_back(Radio(kRoundJoinRadio, "Round", 85, 70));
    items.push_back(Radio(kBevelRadio, "Bevel", 85, 83));
    dialogs.push_back(PageDialog(kDialog, "Cartographic Line", 160, 100, std::move(items)));
  }
  {
    using namespace hash_line_ids;
    std::vector<win::DialogItem> items;
    AddField(items, kAngleEdit, kAngleSpin, "Angle:", 5, 5);
    items.push_back(Button(kHashSymbolButton, "Hash Symbol...", 5, 25));
    dialogs.push_back(PageDialog(kDialog, "Hash Line", 120, 45, std::move(items)));
  }
  {
    using namespace marker_line_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Button(kSymbolButton, "Symbol...", 5, 5));
    dialogs.push_back(PageDialog(kDialog, "Marker Line", 80, 25, std::move(items)));
  }
  {
    using namespace picture_line_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Button(kPictureButton, "Picture...", 5, 5));
    // Has an id of its own, unlike the IDC_STATIC labels, so that code can find it and change its
    // text.
    items.push_back(Label(kStatusLabel, "No Picture Loaded.", 70, 7, 220));
    AddField(items, kWidthEdit, kWidthSpin, "Width:", 5, 25);
    AddField(items, kXScaleEdit, kXScaleSpin, "Scale X:", 5, 40);
    AddField(items, kYScaleEdit, kYScaleSpin, "Scale Y:", 5, 55);
    items.push_back(Label(kForegroundLabel, "Foreground Color:", 150, 27, 70));
    items.push_back(ColorButton(kForegroundButton, 225, 25));
    items.push_back(Label(kBackgroundLabel, "Background Color:", 150, 45, 70));
    items.push_back(ColorButton(kBackgroundButton, 225, 43));
    items.push_back(Label(kTransparentLabel, "Transparent Color:", 150, 63, 70));
    items.push_back(ColorButton(kTransparentButton, 225, 61));
    items.push_back(
        Check(kSwapCheck, "Swap Foreground and Background Color on 1 bit Images", 5, 80, 250));
    // Spelled out item by item because it starts hidden and disabled; it appears only if code
    // shows and enables it.
    items.push_back({kRotateCheck, win::kButtonClass, "Rotate picture to follow line", 5, 95, 150,
                     10, kHiddenDisabled | win::BS_AUTOCHECKBOX});
    dialogs.push_back(PageDialog(kDialog, "Picture Line", 304, 110, std::move(items)));
  }
  {
    using namespace simple_line_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "&Color:", 5, 7, 50));
    items.push_back(ColorButton(kColorButton, 57, 5));
    items.push_back(Label(win::IDC_STATIC, "Style:", 5, 27, 50));
    items.push_back(DropList(kStyleList, 57, 25));
    AddField(items, kWidthEdit, kWidthSpin, "Width:", 5, 45);
    dialogs.push_back(PageDialog(kDialog, "Simple Line", 160, 65, std::move(items)));
  }
  {
    using namespace line_properties_ids;
    std::vector<win::DialogItem> items;
    AddField(items, kOffsetEdit, kOffsetSpin, "Offset:", 5, 5);
    items.push_back({kFlipCheck, win::kButtonClass, "Flip", 5, 22, 50, 10,
                     kHiddenDisabled | win::BS_AUTOCHECKBOX});
    items.push_back(Label(win::IDC_STATIC, "Line Decoration:", 5, 38, 80));
    // The group begun here takes in the three picture radios below, so one of the four is chosen
    // at a time.
    items.push_back(Radio(kNoneRadio, "None", 10, 52, kShown | win::WS_GROUP));
    items.push_back(BitmapRadio(kStartRadio, 60, 50));
    items.push_back(BitmapRadio(kEndRadio, 105, 50));
    items.push_back(BitmapRadio(kBothRadio, 150, 50));
    items.push_back(Button(kPropertiesButton, "Properties...", 5, 70));
    dialogs.push_back(PageDialog(kDialog, "Line Properties", 200, 92, std::move(items)));
  }
  {
    using namespace template_ids;
    std::vector<win::DialogItem> items;
    // An owner-drawn button has no look of its own: its parent paints it on WM_DRAWITEM. The strip
    // below has the same left edge and width and starts at 15, where the ruler ends, so the two
    // line up.
    items.push_back({kRuler, win::kButtonClass, "", 5, 5, 260, 10, kShown | win::BS_OWNERDRAW});
    items.push_back({kStrip, win::kStaticClass, "", 5, 15, 260, 12, kShown});
    items.push_back(Button(kClearButton, "Clear", 5, 35));
    AddField(items, kIntervalEdit, kIntervalSpin, "Interval:", 80, 36);
    dialogs.push_back(PageDialog(kDialog, "Template", 270, 56, std::move(items)));
  }
  {
    using namespace line_decoration_ids;
    std::vector<win::DialogItem> items;
    // This caption is longer than those of the other fields, so AddField is given a value for its
    // label.
    constexpr win::LONG kPositionsLabel = 72;
    AddField(items, kPositionsEdit, kPositionsSpin, "Number of positions:", 5, 5, kShown,
             kPositionsLabel);
    items.push_back(Button(kSymbolButton, "Symbol...", 134, 5));
    items.push_back(Check(kFlipAllCheck, "Flip All", 5, 25));
    items.push_back(Check(kFlipFirstCheck, "Flip First", 5, 38));
    // Shared by both radios, whose captions are long: from x = 5 they reach 165, inside the
    // dialog's width of 200.
    constexpr win::LONG kAngleRadio = 160;
    items.push_back(Radio(kRotateRadio, "Rotate symbol to follow line angle", 5, 55,
                          kShown | win::WS_GROUP, kAngleRadio));
    items.push_back(
        Radio(kFixedAngleRadio, "Keep symbol at fixed angle to page", 5, 68, kShown, kAngleRadio));
    dialogs.push_back(PageDialog(kDialog, "Line Decoration", 200, 86, std::move(items)));
  }
  return dialogs;
}

// One picture for each of the Start, End and Both radios; None has a text caption and needs no
// picture.
std::vector<win::BitmapResource> LinePageBitmaps() {
  using namespace line_properties_ids;
  return {ArrowBitmap(kStartBitmap, true, false), ArrowBitmap(kEndBitmap, false, true),
          ArrowBitmap(kBothBitmap, true, true)};
}

}  // namespace symbology
