/*
 * Builds the dialog templates of the bar, pie and stacked bar chart pages in code and draws the
 * small pictures for their orientation radios. ChartPageDialogs fills one item list per page,
 * partly through the two box helpers, and moves it into a finished template; ChartPictures returns
 * bitmaps under ids from the same namespaces. The two share no state. The order of items in a list
 * matters: it sets the tab order, a label's mnemonic leads to the control after it, and an
 * auto-buddy spin takes the edit before it.
 */
#include "DialogItems.h"
#include "PageDialogGroups.h"
#include "StrokePicture.h"
#include "symbology/pages/ChartPageIds.h"

namespace symbology {
namespace {

// A picture beside an orientation radio: clicking it tells the page.
win::DialogItem ChartPicture(int id, win::LONG x, win::LONG y) {
  using namespace dialog_items;
  return {id, win::kStaticClass, "", x, y, 16, 16, kShown | win::SS_BITMAP | win::SS_NOTIFY};
}
// A fixed 20 by 60 upright slider. Placed at y = 112 it ends at 172, just inside the 180 units of
// the chart dialogs, so a taller slider or a lower place needs a taller dialog.
win::DialogItem ChartSlider(int id, win::LONG x, win::LONG y) {
  using namespace dialog_items;
  return {id, win::kTrackbarClass, "", x, y, 20, 60, kShown | win::WS_TABSTOP | win::TBS_VERT};
}

// The line box every chart page has: the switch, colour, width and the symbol button.
void AddChartLineBox(std::vector<win::DialogItem>& items, int check, int widthEdit, int widthSpin,
                     int button, const char* buttonText, win::LONG x, win::LONG y) {
  using namespace dialog_items;
  // The captions are shared, so their mnemonics must stay free on every chart page: "W&idth" takes
  // the i because two of the pages already use w for the bar width.
  items.push_back(Check(check, "&Show", x, y, 50));
  items.push_back(Label(win::IDC_STATIC, "&Color", x, y + 15, 40));
  // The colour button starts at x + 52, where AddField puts its edit (label width 50 plus a gap of
  // 2), so the two line up. Its y is two less than the label's because it is 14 high against 10,
  // which centres both on y + 20. The id is the same on each page, unlike the others, which are
  // passed in.
  items.push_back(ColorButton(kChartLineColorButton, x + 52, y + 13));
  AddField(items, widthEdit, widthSpin, "W&idth", x, y + 30);
  items.push_back(Button(button, buttonText, x, y + 46));
}

// The leader box: the switch and the properties button.
void AddChartLeaderBox(std::vector<win::DialogItem>& items, int check, int button, win::LONG x,
                       win::LONG y) {
  using namespace dialog_items;
  items.push_back(Label(win::IDC_STATIC, "Leader Lines:", x, y));
  // The mnemonic is h, since the line box's "&Show" on the same page has the s.
  items.push_back(Check(check, "S&how", x, y + 12, 50));
  items.push_back(Button(button, "&Properties...", x + 55, y + 10));
}

}  // namespace

// Each page is built in a block of its own because the id namespaces reuse names such as kDialog
// and kLeaderCheck; two of the using directives in one scope would make those names ambiguous.
std::vector<win::DialogTemplate> ChartPageDialogs() {
  using namespace dialog_items;
  std::vector<win::DialogTemplate> dialogs;
  {
    using namespace bar_chart_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Orientation:", 5, 5));
    // WS_GROUP opens the radio group and the second radio goes without it, so that choosing one
    // automatically clears the other.
    items.push_back(Radio(kBarRadio, "&Bar", 25, 20, kShown | win::WS_GROUP));
    items.push_back(ChartPicture(kBarPicture, 5, 17));
    items.push_back(Radio(kColumnRadio, "Colu&mn", 25, 40));
    items.push_back(ChartPicture(kColumnPicture, 5, 37));
    AddField(items, kWidthEdit, kWidthSpin, "&Width", 5, 60);
    AddField(items, kSpacingEdit, kSpacingSpin, "S&pacing", 5, 76);
    items.push_back(Label(win::IDC_STATIC, "Axes:", 120, 5));
    AddChartLineBox(items, kAxesCheck, kAxesWidthEdit, kAxesWidthSpin, kAxesButton, "&Axes...", 120,
                    17);
    // The left column's lower half starts at y = 100, below the spacing field, which ends at 88,
    // and level with the leader box on the right.
    items.push_back(Check(kThreeDCheck, "&Display in 3-D", 5, 100));
    items.push_back(Label(win::IDC_STATIC, "&Thickness", 5, 115, 50));
    items.push_back(ChartSlider(kThicknessSlider, 60, 112));
    AddChartLeaderBox(items, kLeaderCheck, kLeaderButton, 120, 100);
    dialogs.push_back(PageDialog(kDialog, "Bar Chart", 250, 180, std::move(items)));
  }
  {
    using namespace pie_chart_ids;
    std::vector<win::DialogItem> items;
    items.push_back(Label(win::IDC_STATIC, "Orientation:", 5, 5));
    items.push_back(Radio(kGeographicRadio, "&Geographic", 25, 20, kShown | win::WS_GROUP));
    items.push_back(ChartPicture(kGeographicPicture, 5, 17));
    items.push_back(Radio(kArithmeticRadio, "&Arithmetic", 25, 40));
    items.push_back(ChartPicture(kArithmeticPicture, 5, 37));
    items.push_back(Label(win::IDC_STATIC, "Outline:", 120, 5));
    AddChartLineBox(items, kOutlineCheck, kOutlineWidthEdit, kOutlineWidthSpin, kOutlineButton,
                    "Out&line...", 120, 17);
    items.push_back(Check(kThreeDCheck, "&Display in 3-D", 5, 100));
    // The sliders' ticks keep clear of the leader box.
    items.push_back(Label(win::IDC_STATIC, "&Tilt", 5, 115, 22));
    // Two sliders share the width that one has on the other pages: tilt spans 28 to 48, the
    // thickness label 52 to 92 and its slider 92 to 112, which leaves 8 units before the leader
    // box at 120.
    items.push_back(ChartSlider(kTiltSlider, 28, 112));
    // The mnemonic is k here, as "&Tilt" already has the t.
    items.push_back(Label(win::IDC_STATIC, "Thic&kness", 52, 115, 40));
    items.push_back(ChartSlider(kThicknessSlider, 92, 112));
    AddChartLeaderBox(items, kLeaderCheck, kLeaderButton, 120, 100);
    dialogs.push_back(PageDialog(kDialog, "Pie Chart", 250, 180, std::move(items)));
  }
  {
    using namespace stacked_chart_ids;
    std::vector<win::DialogItem> items;
    // The width field comes first on this page, so the orientation rows sit 17 units lower than on
    // the other two.
    AddField(items, kWidthEdit, kWidthSpin, "Bar &Width", 5, 5);
    items.push_back(Label(win::IDC_STATIC, "Orientation:", 5, 22));
    items.push_back(Radio(kBarRadio, "&Bar", 25, 37, kShown | win::WS_GROUP));
    items.push_back(ChartPicture(kBarPicture, 5, 34));
    items.push_back(Radio(kColumnRadio, "Colu&mn", 25, 57));
    items.push_back(ChartPicture(kColumnPicture, 5, 54));
    items.push_back(Label(win::IDC_STATIC, "Outline:", 120, 5));
    AddChartLineBox(items, kOutlineCheck, kOutlineWidthEdit, kOutlineWidthSpin, kOutlineButton,
                    "Out&line...", 120, 17);
    // The tics are never shown.
    items.push_back(
        {win::IDC_STATIC, win::kStaticClass, "Tics:", 120, 80, 30, 10, kHiddenDisabled});
    // The hidden pair needs its own WS_GROUP; without it On and Off would join the orientation
    // group, and checking one of them could clear Bar or Column.
    items.push_back(Radio(kTicsOnRadio, "On", 150, 80, kHiddenDisabled | win::WS_GROUP));
    items.push_back(Radio(kTicsOffRadio, "Off", 185, 80, kHiddenDisabled));
    items.push_back(Check(kThreeDCheck, "&Display in 3-D", 5, 100));
    items.push_back(Label(win::IDC_STATIC, "&Thickness", 5, 115, 50));
    items.push_back(ChartSlider(kThicknessSlider, 60, 112));
    AddChartLeaderBox(items, kLeaderCheck, kLeaderButton, 120, 100);
    dialogs.push_back(PageDialog(kDialog, "Stacked Bar Chart", 250, 180, std::move(items)));
  }
  return dialogs;
}

// Pictures are drawn for the 16 by 16 controls, with y growing downwards: the columns rise from a
// base line at y = 14.
std::vector<win::BitmapResource> ChartPictures() {
  std::vector<win::BitmapResource> pictures;
  // Bars lie, columns stand; the stacked ones in two parts.
  pictures.push_back(StrokePicture(bar_chart_ids::kBarBitmap)
                         .Line(1, 3, 10, 3)
                         .Line(1, 7, 14, 7)
                         .Line(1, 11, 7, 11)
                         .Line(1, 1, 1, 14)
                         .Done());
  // The columns have the same lengths as the lying bars above, 9, 13 and 6, with the axis turned
  // from x = 1 to y = 14.
  pictures.push_back(StrokePicture(bar_chart_ids::kColumnBitmap)
                         .Line(3, 14, 3, 5)
                         .Line(7, 14, 7, 1)
                         .Line(11, 14, 11, 8)
                         .Line(1, 14, 14, 14)
                         .Done());
  // The stroke at x = 7 crosses both bars and so divides them in two; the standing version does
  // the same at y = 8.
  pictures.push_back(StrokePicture(stacked_chart_ids::kBarBitmap)
                         .Line(1, 5, 14, 5)
                         .Line(1, 10, 12, 10)
                         .Line(7, 3, 7, 12)
                         .Done());
  pictures.push_back(StrokePicture(stacked_chart_ids::kColumnBitmap)
                         .Line(5, 14, 5, 1)
                         .Line(10, 14, 10, 3)
                         .Line(3, 8, 12, 8)
                         .Done());
  // Pie angles: the first slice starts at the radius and runs as the arrow does; from north
  // clockwise, or from east counter-clockwise.
  pictures.push_back(StrokePicture(pie_chart_ids::kGeographicBitmap)
                         .Line(2, 13, 2, 2)
                         .Arc(2, 13, 11, 0, 90)
                         .Path({{11, 11}, {13, 13}, {15, 11}})
                         .Done());
  // Centre (2, 13) and radius 11 put the ends of the quarter arc at (13, 13) and (2, 2). Both pie
  // pictures share that arc; what differs is the radius drawn and the arrowhead, whose tip is at
  // the far end, here (2, 2).
  pictures.push_back(StrokePicture(pie_chart_ids::kArithmeticBitmap)
                         .Line(2, 13, 13, 13)
                         .Arc(2, 13, 11, 0, 90)
                         .Path({{4, 0}, {2, 2}, {4, 4}})
                         .Done());
  return pictures;
}

}  // namespace symbology
