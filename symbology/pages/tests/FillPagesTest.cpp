// The Fill Properties, Line Fill, Marker Fill and Simple Fill pages as a user meets them.
#include <gtest/gtest.h>

#include "PageTesting.h"
#include "display/Fills.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/OptionButton.h"
#include "ui/UpDown.h"

namespace symbology::testing {
namespace {

using FillPropertiesPageTest = RealPageFixture<FillPropertiesPropertyPage>;

// Unit 1 is the inch and the symbol stores points, 72 to the inch: 72 is shown as 1.0000 and 144
// as 2.0000, and a typed 0.5 is stored as 36.
TEST_F(FillPropertiesPageTest, shows_and_writes_the_four_lengths_in_the_page_units) {
  namespace ids = fill_properties_ids;
  auto symbol = NewDisplayObject<FillProperties>(display::MarkerFillSymbolClass::kClsid);
  symbol->SetXOffset(72);
  symbol->SetYSeparation(144);
  Open(symbol, 1);
  EXPECT_EQ(Edit(ids::kXOffsetEdit).Text(), "1.0000");
  EXPECT_EQ(Edit(ids::kYSeparationEdit).Text(), "2.0000");
  // The range runs below zero on these spins, unlike that of the line fill's separation, where a
  // negative number brings a warning.
  EXPECT_EQ(Item<ui::UpDown>(ids::kXSeparationSpin).Lower(), -32767);
  EXPECT_EQ(Item<ui::UpDown>(ids::kYOffsetSpin).Upper(), 32767);
  Retype(ids::kYOffsetEdit, "0.5");
  double yOffset = 0;
  symbol->YOffset(&yOffset);
  EXPECT_EQ(yOffset, 36);
}

using LineFillPageTest = RealPageFixture<LineFillPropertyPage>;

TEST_F(LineFillPageTest, a_line_chosen_gives_the_fill_its_colour) {
  namespace ids = line_fill_ids;
  auto fill = NewDisplayObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  auto line = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  // The first line is green and the chosen one red, so the fill's colour tells which line it came
  // from.
  line->SetColor(RgbColorOf(0x00FF00).Get());
  fill->SetLineSymbol(line.Get());
  Open(fill);

  auto red = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  red->SetColor(RgbColorOf(0x0000FF).Get());
  ScriptedSelector::choice = red;
  Click(ids::kLineButton);
  // One entry shows that the selector was offered a single symbol for this click.
  EXPECT_EQ(ScriptedSelector::offered.size(), 1u);
  com::ComPtr<IColor> color;
  fill->Color(color.ReleaseAndGetAddressOf());
  // Choosing a line changes two things in the fill: the line it holds and its colour, which
  // follows the line's.
  EXPECT_EQ(RgbOf(color.Get()), 0x0000FF);
  com::ComPtr<ILineSymbol> held;
  fill->LineSymbol(held.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(held.Get(), red.Get()));
  // Runs the exchange between controls and page once more. If the colour button still held the old
  // green, it would go back into the fill here.
  Dialog().UpdateData(true);
  com::ComPtr<IColor> shown;
  fill->Color(shown.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(shown.Get()), 0x0000FF);
}

TEST_F(LineFillPageTest, a_negative_separation_warns_and_becomes_zero_on_leaving) {
  namespace ids = line_fill_ids;
  auto fill = NewDisplayObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  // The bad value comes from the symbol, not from typing, so opening the page is enough to bring
  // the one warning.
  fill->SetSeparation(-5);
  Open(fill);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings().front(), "Please enter a number between 0 and 32767");
  // The correction waits until the user leaves the field: -5 then becomes the lower limit 0, in
  // the symbol and in the field, where it reads "0" without decimals.
  Leave(ids::kSeparationEdit, ids::kOffsetEdit);
  double separation = -1;
  fill->Separation(&separation);
  EXPECT_EQ(separation, 0);
  EXPECT_EQ(Edit(ids::kSeparationEdit).Text(), "0");
}

using MarkerFillPageTest = RealPageFixture<MarkerFillPropertyPage>;

// Checks the match between radio and style in both directions: style 1 checks the random radio on
// opening, then clicks write 0 for the grid and 1 for random again.
TEST_F(MarkerFillPageTest, random_placement_is_shown_and_written_as_style_one) {
  namespace ids = marker_fill_ids;
  auto fill = NewDisplayObject<MarkerFillSymbol>(display::MarkerFillSymbolClass::kClsid);
  fill->SetStyle(1);
  Open(fill);
  EXPECT_TRUE(Item<ui::OptionButton>(ids::kRandomRadio).Value());
  EXPECT_FALSE(Item<ui::OptionButton>(ids::kGridRadio).Value());

  Click(ids::kGridRadio);
  LONG style = -1;
  fill->Style(&style);
  EXPECT_EQ(style, 0);
  Click(ids::kRandomRadio);
  fill->Style(&style);
  EXPECT_EQ(style, 1);
}

TEST_F(MarkerFillPageTest, the_marker_chosen_gives_its_colour_and_reaches_the_symbol) {
  namespace ids = marker_fill_ids;
  auto fill = NewDisplayObject<MarkerFillSymbol>(display::MarkerFillSymbolClass::kClsid);
  auto marker = NewDisplayObject<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  fill->SetMarker(marker.Get());
  Open(fill);
  auto chosen = NewDisplayObject<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  // The three bytes of this colour differ, so a mix-up of red and blue on the way would show,
  // which it would not with a grey.
  chosen->SetColor(RgbColorOf(0x123456).Get());
  ScriptedSelector::choice = chosen;
  Click(ids::kMarkerButton);
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  com::ComPtr<MarkerSymbol> held;
  fill->Marker(held.ReleaseAndGetAddressOf());
  // The fill must hold the chosen marker itself, and its colour must follow that marker's.
  EXPECT_TRUE(com::IsSameObject(held.Get(), chosen.Get()));
  com::ComPtr<IColor> color;
  fill->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0x123456);
}

using SimpleFillPageTest = RealPageFixture<SimpleFillPropertyPage>;

// The field and its spin have different limits. A stored width of 150 is over the field's 100 and
// brings the warning on opening, although the spin's range goes up to 32767.
TEST_F(SimpleFillPageTest, the_outline_width_warns_above_100_points_while_its_spin_goes_higher) {
  namespace ids = simple_fill_ids;
  auto fill = NewDisplayObject<SimpleFillSymbol>(display::SimpleFillSymbolClass::kClsid);
  auto outline = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  outline->SetWidth(150);
  fill->SetOutline(outline.Get());
  Open(fill);
  // Reads the outline again after opening, so that the checks below look at the line the fill now
  // holds.
  fill->Outline(outline.ReleaseAndGetAddressOf());
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings().front(), "Please enter a number between 0 and 100");
  EXPECT_EQ(Item<ui::UpDown>(ids::kOutlineWidthSpin).Upper(), 32767);
  EXPECT_EQ(Item<ui::UpDown>(ids::kOutlineWidthSpin).Lower(), 0);
  // The focus is put into the width field before the colour is picked elsewhere. After both steps
  // the 150 has been cut to 100, and the same outline has the new colour.
  Edit(ids::kOutlineWidthEdit).UserFocus();
  PickColor(ids::kOutlineColorButton, 0xFF);
  double width = 0;
  outline->Width(&width);
  EXPECT_EQ(width, 100);
  com::ComPtr<IColor> color;
  outline->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0xFF);
}

// Edits of the outline's width and colour must not create an outline, in contrast to the bar chart
// page, which makes its axes line when it first writes. The fill's own colour is still written.
TEST_F(SimpleFillPageTest, a_fill_without_outline_keeps_none) {
  namespace ids = simple_fill_ids;
  auto fill = NewDisplayObject<SimpleFillSymbol>(display::SimpleFillSymbolClass::kClsid);
  fill->SetOutline(nullptr);
  Open(fill);
  Retype(ids::kOutlineWidthEdit, "3");
  PickColor(ids::kOutlineColorButton, 0xFF);
  PickColor(ids::kColorButton, 0xFF00);
  com::ComPtr<ILineSymbol> outline;
  fill->Outline(outline.ReleaseAndGetAddressOf());
  EXPECT_FALSE(outline);
  com::ComPtr<IColor> color;
  fill->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0xFF00);
}

// The chosen outline's width wins here: the page shows 4.0000 and the line keeps its 4. On the bar
// chart page it is the other way round, and the chosen line takes the page's width.
TEST_F(SimpleFillPageTest, the_outline_chosen_brings_its_width_and_colour_to_the_page) {
  namespace ids = simple_fill_ids;
  auto fill = NewDisplayObject<SimpleFillSymbol>(display::SimpleFillSymbolClass::kClsid);
  auto outline = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  fill->SetOutline(outline.Get());
  Open(fill);
  auto chosen = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  chosen->SetWidth(4);
  chosen->SetColor(RgbColorOf(0xABCDEF).Get());
  ScriptedSelector::choice = chosen;
  Click(ids::kOutlineButton);
  com::ComPtr<ILineSymbol> held;
  fill->Outline(held.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(held.Get(), chosen.Get()));
  EXPECT_EQ(Edit(ids::kOutlineWidthEdit).Text(), "4.0000");
  double width = 0;
  chosen->Width(&width);
  EXPECT_EQ(width, 4);
}

}  // namespace
}  // namespace symbology::testing
