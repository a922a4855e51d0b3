// The Simple, Cartographic, Hash and Marker Line pages as a user meets them.
#include <gtest/gtest.h>

#include <string>

#include "PageTesting.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/ComboBox.h"
#include "ui/OptionButton.h"
#include "ui/UpDown.h"

namespace symbology::testing {
namespace line_pages_test {

// Drives the four line pages, each against a real line symbol of its kind. Every test opens its
// page on a symbol, edits through the controls and reads the symbol, which the page updates while
// the user types. Range limits come in two steps, a warning or write during typing and a clamp
// when the focus leaves, so several tests move the focus on purpose. The hash and marker tests use
// a scripted selector whose choice has to be set before the button is clicked.
class SimpleLinePageTest : public RealPageFixture<SimpleLinePropertyPage> {
 protected:
  SimpleLinePageTest() {
    line_ = NewDisplayObject<SimpleLineSymbol>(display::SimpleLineSymbolClass::kClsid);
  }
  // Works because the rows of the list stand in the order of the style values, so the style
  // doubles as the row.
  void ChooseStyle(int32_t style) {
    Item<ui::ComboBox>(simple_line_ids::kStyleList).UserSelect(style);
  }
  // Starts at -1, which no test expects, so that a failed read is not mistaken for a width of 0.
  double Width() {
    double width = -1;
    line_->Width(&width);
    return width;
  }
  LONG Style() {
    LONG style = -1;
    line_->Style(&style);
    return style;
  }

  com::ComPtr<SimpleLineSymbol> line_;
};

TEST_F(SimpleLinePageTest, a_style_but_solid_draws_one_point_wide_and_solid_gives_the_width_back) {
  namespace ids = simple_line_ids;
  line_->SetWidth(2.5);
  Open(line_);
  EXPECT_EQ(Item<ui::ComboBox>(ids::kStyleList).ListIndex(), 0);
  EXPECT_TRUE(Enabled(ids::kWidthEdit));

  ChooseStyle(1);
  EXPECT_EQ(Style(), 1);
  EXPECT_EQ(Width(), 1.0);
  EXPECT_EQ(Edit(ids::kWidthEdit).Text(), "1.0000");
  EXPECT_FALSE(Enabled(ids::kWidthEdit));
  // Moving between two styles that are not solid must not take the forced width of 1 as the one to
  // remember; otherwise solid would give back 1 below instead of 2.5.
  ChooseStyle(3);
  EXPECT_EQ(Width(), 1.0);

  ChooseStyle(0);
  EXPECT_EQ(Style(), 0);
  EXPECT_EQ(Width(), 2.5);
  EXPECT_TRUE(Enabled(ids::kWidthEdit));
}

// Zero is the exception to the width of one point: neither another style nor the return to solid
// may turn it into 1.
TEST_F(SimpleLinePageTest, a_width_of_zero_stays_under_every_style) {
  line_->SetWidth(0);
  line_->SetStyle(2);
  Open(line_);
  EXPECT_EQ(Item<ui::ComboBox>(simple_line_ids::kStyleList).ListIndex(), 2);
  EXPECT_FALSE(Enabled(simple_line_ids::kWidthEdit));
  ChooseStyle(5);
  EXPECT_EQ(Width(), 0);
  ChooseStyle(0);
  EXPECT_EQ(Width(), 0);
}

TEST_F(SimpleLinePageTest, the_width_warns_above_100_points_while_its_spin_goes_higher) {
  namespace ids = simple_line_ids;
  Open(line_);
  EXPECT_EQ(Item<ui::UpDown>(ids::kWidthSpin).Upper(), 32767);
  Retype(ids::kWidthEdit, "150");
  ASSERT_FALSE(Warnings().empty());
  EXPECT_EQ(Warnings().back(), "Please enter a number between 0 and 100");
  // The 150 is already in the symbol while the field is being edited. Only the move of the focus
  // to the style list brings it down to 100.
  EXPECT_EQ(Width(), 150);
  Item<ui::Control>(ids::kStyleList).UserFocus();
  EXPECT_EQ(Width(), 100);
}

class CartographicLinePageTest : public RealPageFixture<CartographicLinePropertyPage> {};

TEST_F(CartographicLinePageTest, caps_and_joins_show_as_radios_and_another_cap_passes_through) {
  namespace ids = cartographic_line_ids;
  auto line =
      NewDisplayObject<CartographicLineSymbol>(display::CartographicLineSymbolClass::kClsid);
  // Cap 3 has no radio, so none of the three is checked, while join 2 shows as bevel.
  line->SetCap(3);
  line->SetJoin(2);
  Open(line);
  for (int id : {ids::kButtRadio, ids::kRoundCapRadio, ids::kSquareRadio})
    EXPECT_FALSE(Item<ui::OptionButton>(id).Value()) << id;
  EXPECT_TRUE(Item<ui::OptionButton>(ids::kBevelRadio).Value());

  // An edit of an unrelated field makes the page write the symbol. With no cap radio checked, it
  // must keep the 3 it read.
  Retype(ids::kWidthEdit, "3");
  LONG cap = -1;
  line->Cap(&cap);
  EXPECT_EQ(cap, 3);

  Click(ids::kRoundCapRadio);
  Click(ids::kMiterRadio);
  LONG join = -1;
  line->Cap(&cap);
  line->Join(&join);
  EXPECT_EQ(cap, 1);
  EXPECT_EQ(join, 0);
  EXPECT_TRUE(Item<ui::OptionButton>(ids::kRoundCapRadio).Value());
  EXPECT_TRUE(Item<ui::OptionButton>(ids::kMiterRadio).Value());
}

class HashLinePageTest : public RealPageFixture<HashLinePropertyPage> {};

TEST_F(HashLinePageTest, hash_symbol_without_hash_symbol_shows_no_selector) {
  namespace ids = hash_line_ids;
  auto line = NewDisplayObject<HashLineSymbol>(display::HashLineSymbolClass::kClsid);
  line->SetHashSymbol(nullptr);
  Open(line);
  // The focus moves first and the count is taken after it, because leaving another field can
  // notify the site as well. Whatever is counted later would then come from the click alone.
  Item<ui::Control>(ids::kHashSymbolButton).UserFocus();
  const size_t changes = site_->changes.size();
  ScriptedSelector::choice = NewDisplayObject(display::SimpleLineSymbolClass::kClsid);
  Click(ids::kHashSymbolButton);
  // A choice is ready, so a selector that did open would change the line. The page must stop
  // before that when there is no hash symbol to edit.
  EXPECT_EQ(ScriptedSelector::dialogs, 0);
  EXPECT_EQ(site_->changes.size(), changes);
}

TEST_F(HashLinePageTest, the_angle_and_the_hash_symbol_chosen_are_written) {
  namespace ids = hash_line_ids;
  auto line = NewDisplayObject<HashLineSymbol>(display::HashLineSymbolClass::kClsid);
  Open(line);
  Retype(ids::kAngleEdit, "400");
  // Moving the focus ends the edit of the angle and clamps 400 to 360. The final check of the
  // angle shows that writing the hash symbol afterwards does not bring the old value back.
  Item<ui::Control>(ids::kHashSymbolButton).UserFocus();
  EXPECT_EQ(Edit(ids::kAngleEdit).Text(), "360");
  auto chosen = NewDisplayObject(display::SimpleLineSymbolClass::kClsid);
  ScriptedSelector::choice = chosen;
  Click(ids::kHashSymbolButton);
  com::ComPtr<ILineSymbol> hash;
  line->HashSymbol(hash.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(hash.Get(), chosen.Get()));
  double angle = 0;
  line->Angle(&angle);
  EXPECT_EQ(angle, 360);
}

class MarkerLinePageTest : public RealPageFixture<MarkerLinePropertyPage> {};

TEST_F(MarkerLinePageTest, the_marker_chosen_is_written) {
  auto line = NewDisplayObject<MarkerLineSymbol>(display::MarkerLineSymbolClass::kClsid);
  Open(line);
  com::ComPtr<MarkerSymbol> current;
  line->Marker(current.ReleaseAndGetAddressOf());
  auto chosen = NewDisplayObject(display::ArrowMarkerSymbolClass::kClsid);
  ScriptedSelector::choice = chosen;
  Click(marker_line_ids::kSymbolButton);
  // The selector must open once and start from the marker the line had before, which is why that
  // marker was fetched before the click.
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  EXPECT_TRUE(com::IsSameObject(ScriptedSelector::offered.front().Get(), current.Get()));
  com::ComPtr<MarkerSymbol> marker;
  line->Marker(marker.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(marker.Get(), chosen.Get()));
}

}  // namespace line_pages_test
}  // namespace symbology::testing
