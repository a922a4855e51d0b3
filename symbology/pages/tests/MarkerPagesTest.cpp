// The Arrow, Character and Simple Marker pages as a user meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/CharacterMarkerPage.h"
#include "PageTesting.h"
#include "display/Markers.h"
#include "symbology/pages/FontRoutines.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/UpDown.h"
#include "ui/testing/ItemTexts.h"

namespace symbology::testing {
namespace marker_pages_test {

using ArrowMarkerPageTest = RealPageFixture<ArrowMarkerPropertyPage>;

TEST_F(ArrowMarkerPageTest, a_negative_length_warns_while_its_spin_goes_below_zero) {
  namespace ids = arrow_marker_ids;
  auto arrow = NewDisplayObject<ArrowMarkerSymbol>(display::ArrowMarkerSymbolClass::kClsid);
  arrow->SetLength(-2);
  arrow->SetWidth(3);
  // Open takes the pointer by reference and leaves arrow naming the page's working copy. The
  // length read at the end is therefore the page's own, not that of the object first given.
  Open(arrow);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Please enter a number between 0 and 32767"});
  // The spin reaches down to the negative of the edit's upper limit, although the warning gives 0
  // as the lowest number.
  EXPECT_EQ(Item<ui::UpDown>(ids::kLengthSpin).Lower(), -32767);
  // Moving the focus to another edit is what corrects the length: -2 lies below 0, so 0 is
  // written. The width edit serves only as the next stop.
  Leave(ids::kLengthEdit, ids::kWidthEdit);
  double length = -1;
  arrow->Length(&length);
  EXPECT_EQ(length, 0);
}

using SimpleMarkerPageTest = RealPageFixture<SimpleMarkerPropertyPage>;

TEST_F(SimpleMarkerPageTest, shows_the_symbols_style_and_writes_the_one_picked) {
  namespace ids = simple_marker_ids;
  auto marker = NewDisplayObject<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  marker->SetStyle(4);
  Open(marker);
  const auto& styles = Item<ui::ComboBox>(ids::kStyleList);
  EXPECT_EQ(ui::testing::ItemTexts(styles),
            (std::vector<std::string>{"Circle", "Square", "Cross", "X", "Diamond"}));
  // The list index and the style value are the same number, so the order of the texts matters: 4
  // is Diamond, and the pick of 1 below is Square.
  EXPECT_EQ(styles.ListIndex(), 4);
  // Filling the controls from the symbol must not count as an edit, or a page merely looked at
  // would be dirty.
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
  Item<ui::ComboBox>(ids::kStyleList).UserSelect(1);
  LONG style = -1;
  marker->Style(&style);
  EXPECT_EQ(style, 1);
}

TEST_F(SimpleMarkerPageTest, unchecking_use_outline_writes_no_outline_and_keeps_its_values) {
  namespace ids = simple_marker_ids;
  auto marker = NewDisplayObject<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  marker->SetOutline(VARIANT_TRUE);
  marker->SetOutlineSize(3);
  marker->SetOutlineColor(RgbColorOf(0xFF).Get());
  Open(marker);
  for (int id : {ids::kOutlineSizeEdit, ids::kOutlineSizeSpin, ids::kOutlineColorButton})
    EXPECT_TRUE(Enabled(id)) << id;
  // Each click flips the check: this one turns the outline off, the one at the end turns it on
  // again.
  Click(ids::kOutlineCheck);
  VARIANT_BOOL outline = VARIANT_TRUE;
  marker->Outline(&outline);
  EXPECT_EQ(outline, VARIANT_FALSE);
  for (int id : {ids::kOutlineSizeEdit, ids::kOutlineSizeSpin, ids::kOutlineColorButton})
    EXPECT_FALSE(Enabled(id)) << id;
  // The size and colour are read while their controls are disabled, which shows that the uncheck
  // clears only the outline flag and not the values beside it.
  double size = 0;
  marker->OutlineSize(&size);
  EXPECT_EQ(size, 3);
  com::ComPtr<IColor> color;
  marker->OutlineColor(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0xFF);
  Click(ids::kOutlineCheck);
  marker->Outline(&outline);
  EXPECT_EQ(outline, VARIANT_TRUE);
}

class CharacterMarkerPageTest : public RealPageFixture<CharacterMarkerPropertyPage> {
 protected:
  // The font is given its own size of 12 whatever the marker's size, so the two can be told apart
  // when the page writes the font back.
  com::ComPtr<CharacterMarkerSymbol> NewMarker(double size, const char* face = "Serif1") {
    auto marker =
        NewDisplayObject<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
    marker->SetSize(size);
    FONTDESC description;
    description.lpstrName = face;
    // Weight and charset are set here so that the glyph picker test can see both survive a change
    // of the face name.
    description.sWeight = 700;
    description.sCharset = 2;
    com::ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress());
    SetFontSize(font.Get(), 12);
    marker->SetFont(font.Get());
    return marker;
  }
  // The cast to a reference throws std::bad_cast if the fixture's dialog is of another class, so a
  // wrong page ends the test instead of giving a null.
  CCharacterMarkerPage& Page() { return dynamic_cast<CCharacterMarkerPage&>(Dialog()); }
  // The marker hands out an IFontDisp, while name, weight, charset and size are read through
  // IFont, hence the second query. The callers assert that the result is set before they use it.
  com::ComPtr<IFont> WrittenFont(CharacterMarkerSymbol* marker) {
    com::ComPtr<IFontDisp> font;
    marker->Font(font.ReleaseAndGetAddressOf());
    com::ComPtr<IFont> oleFont;
    com::QueryTo(font.Get(), &oleFont);
    return oleFont;
  }
  double SymbolSize(CharacterMarkerSymbol* marker) {
    double size = 0;
    marker->Size(&size);
    return size;
  }
};

TEST_F(CharacterMarkerPageTest, the_size_list_follows_the_units) {
  namespace ids = character_marker_ids;
  auto marker = NewMarker(72);
  // Units 7 are millimetres: 72 points are 72 * 25.4 / 72 = 25.4 of them, which is the entry
  // expected in the list for the marker itself.
  Open(marker, 7);
  double smallest = 0;
  double largest = 0;
  Page().SizeList().GetMinMaxSizes(&smallest, &largest);
  // The smallest size is 0.01 points; in millimetres that is 0.00353, which three decimals round
  // to 0.004.
  EXPECT_EQ(smallest, 0.004);
  const auto sizes = ui::testing::ItemTexts(Item<ui::ComboBox>(ids::kSizeList));
  for (const char* size : {"1", "2", "5", "10", "25.4"})
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
  EXPECT_EQ(std::find(sizes.begin(), sizes.end(), "72"), sizes.end());

  // The units change while the page is active, so the list and its limits have to be rebuilt in
  // place. The symbol stays at 72 because only what is shown is converted.
  PutUnits(2);
  Page().SizeList().GetMinMaxSizes(&smallest, &largest);
  EXPECT_EQ(smallest, 0.01);
  const auto points = ui::testing::ItemTexts(Item<ui::ComboBox>(ids::kSizeList));
  EXPECT_NE(std::find(points.begin(), points.end(), "72"), points.end());
  EXPECT_EQ(std::find(points.begin(), points.end(), "3"), points.end());
  EXPECT_EQ(SymbolSize(marker.Get()), 72);
}

TEST_F(CharacterMarkerPageTest, millimetres_show_three_decimals_and_points_two) {
  namespace ids = character_marker_ids;
  auto marker = NewMarker(1);
  Open(marker, 7);
  const auto millimetres = ui::testing::ItemTexts(Item<ui::ComboBox>(ids::kSizeList));
  // One point is 25.4 / 72 = 0.3528 mm, shown as 0.353.
  EXPECT_NE(std::find(millimetres.begin(), millimetres.end(), "0.353"), millimetres.end());
  auto points = NewMarker(1.2345);
  // Open makes a new page, so the list read below belongs to this marker and not to the one above.
  Open(points);
  const auto shown = ui::testing::ItemTexts(Item<ui::ComboBox>(ids::kSizeList));
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1.23"), shown.end());
}

TEST_F(CharacterMarkerPageTest, a_size_below_the_lists_smallest_is_raised_to_it) {
  auto marker = NewMarker(0.001);
  Open(marker);
  // The colour pick is an edit unrelated to the size; once it is made, the working copy holds 0.01
  // instead of 0.001.
  PickColor(character_marker_ids::kColorButton, 0xFF);
  EXPECT_DOUBLE_EQ(SymbolSize(marker.Get()), 0.01);
}

TEST_F(CharacterMarkerPageTest, the_glyph_picker_chooses_the_character_and_the_font_name) {
  auto marker = NewMarker(10);
  Open(marker);
  ASSERT_NE(Page().GlyphPicker(), nullptr);
  EXPECT_EQ(Page().GlyphPicker()->GetSelectedFontName(), "Serif1");
  Page().GlyphPicker()->UserChooseChar(65);
  LONG index = 0;
  marker->CharacterIndex(&index);
  EXPECT_EQ(index, 65);

  // Only the name may change here: the font written must keep the weight and charset given by
  // NewMarker.
  Page().GlyphPicker()->UserChooseFont("Serif2");
  const com::ComPtr<IFont> font = WrittenFont(marker.Get());
  ASSERT_TRUE(font);
  com::Bstr name;
  font->get_Name(&name);
  EXPECT_EQ(name.str(), "Serif2");
  int16_t weight = 0;
  int16_t charset = 0;
  font->get_Weight(&weight);
  font->get_Charset(&charset);
  EXPECT_EQ(weight, 700);
  EXPECT_EQ(charset, 2);
}

// The 12 point font is 12 * 96 / 72 = 16 pixels high at 96 dpi. Turned back at 96 dpi that is 12
// points; at 120 dpi it is 16 * 72 / 120 = 9.6, written as 10.
TEST_F(CharacterMarkerPageTest, the_font_goes_back_in_whole_points_of_its_logical_height) {
  for (const auto& [dpi, points] : {std::pair{96, 12}, std::pair{120, 10}}) {
    // Each round opens at 96 dpi again, since the round before may have left another value; the
    // change must fall between the opening and the write.
    services_->screen.dpi = 96;
    auto marker = NewMarker(10);
    Open(marker);
    services_->screen.dpi = dpi;
    PickColor(character_marker_ids::kColorButton, 0xFF);
    const com::ComPtr<IFont> font = WrittenFont(marker.Get());
    ASSERT_TRUE(font);
    CY size{0};
    font->get_Size(&size);
    // CY counts in ten-thousandths, so 12 points are 120000.
    EXPECT_EQ(size.int64, points * 10000) << dpi;
  }
}

TEST_F(CharacterMarkerPageTest, a_units_change_keeps_the_offsets_of_the_symbol) {
  auto marker = NewMarker(10);
  marker->SetXOffset(72);
  Open(marker);
  PutUnits(1);
  double offset = 0;
  marker->XOffset(&offset);
  EXPECT_EQ(offset, 72);
  // The offset stays 72 points in the symbol while the edit shows 72 / 72 = 1 in the new units,
  // with four decimals.
  EXPECT_EQ(Edit(character_marker_ids::kXOffsetEdit).Text(), "1.0000");
}

}  // namespace marker_pages_test
}  // namespace symbology::testing
