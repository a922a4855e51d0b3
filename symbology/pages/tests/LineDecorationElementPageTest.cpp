// The Line Decoration page: positions spread evenly, the flips and rotation, the marker, and the
// element a new page starts with.
#include <gtest/gtest.h>

#include <vector>

#include "PageTesting.h"
#include "com/Persist.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/CheckBox.h"
#include "ui/OptionButton.h"

namespace symbology::testing {
namespace line_decoration_element_page_test {

namespace ids = line_decoration_ids;

// Drives the line decoration element page against a real element. The tests open the page on that
// element, change a control and read the element back, or, in the last one, give the page nothing
// and apply its contents to a separate target. The symbol selector is scripted: a test sets the
// choice before clicking the button, and the selector records which symbol the page offered it.
class LineDecorationElementPageTest
    : public RealPageFixture<SimpleLineDecorationElementPropertyPage> {
 protected:
  LineDecorationElementPageTest() {
    element_ = NewDisplayObject<SimpleLineDecorationElement>(
        display::SimpleLineDecorationElementClass::kClsid);
  }
  // Reads the positions through the general element interface in index order. A position starts at
  // -1, outside the 0 to 1 range used here, so a failed read would show up in the comparison.
  std::vector<double> Positions() {
    com::ComPtr<LineDecorationElement> element;
    com::QueryTo(element_.Get(), &element);
    std::vector<double> positions;
    LONG count = 0;
    element->PositionCount(&count);
    for (LONG i = 0; i < count; ++i) {
      double position = -1;
      element->Position(i, &position);
      positions.push_back(position);
    }
    return positions;
  }
  bool Checked(int id) { return Item<ui::OptionButton>(id).Value(); }

  com::ComPtr<SimpleLineDecorationElement> element_;
};

TEST_F(LineDecorationElementPageTest, a_number_of_positions_spreads_them_evenly) {
  Open(element_);
  EXPECT_EQ(Edit(ids::kPositionsEdit).Text(), "1");
  // A count of n spreads positions at i / (n - 1), so 5 gives steps of 0.25. A count of 1 would
  // divide by zero and gives just 0, and 0 removes them all. The cases run on one element in this
  // order, so positions are both taken away and added.
  const std::vector<std::pair<const char*, std::vector<double>>> cases = {
      {"5", {0, 0.25, 0.5, 0.75, 1}}, {"1", {0}}, {"2", {0, 1}}, {"0", {}}};
  for (const auto& [typed, positions] : cases) {
    Retype(ids::kPositionsEdit, typed);
    EXPECT_EQ(Positions(), positions) << typed;
  }
  EXPECT_TRUE(Dialog().IsModified());
}

TEST_F(LineDecorationElementPageTest, flips_and_rotation_are_written) {
  Open(element_);
  EXPECT_TRUE(Checked(ids::kRotateRadio));
  Click(ids::kFlipAllCheck);
  Click(ids::kFixedAngleRadio);
  // Both variables start at the opposite of what is expected, so a getter that wrote nothing would
  // fail the test.
  VARIANT_BOOL flipAll = VARIANT_FALSE;
  VARIANT_BOOL rotate = VARIANT_TRUE;
  element_->FlipAll(&flipAll);
  element_->Rotate(&rotate);
  EXPECT_EQ(flipAll, VARIANT_TRUE);
  EXPECT_EQ(rotate, VARIANT_FALSE);
}

TEST_F(LineDecorationElementPageTest, the_marker_chosen_goes_into_the_element) {
  Open(element_);
  // Fetched before the click, because afterwards the element holds the new marker and the one
  // offered could no longer be identified.
  com::ComPtr<MarkerSymbol> current;
  element_->Marker(current.ReleaseAndGetAddressOf());
  auto chosen = NewDisplayObject<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  ScriptedSelector::choice = chosen;
  Click(ids::kSymbolButton);
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  EXPECT_TRUE(com::IsSameObject(ScriptedSelector::offered.front().Get(), current.Get()));
  com::ComPtr<MarkerSymbol> marker;
  element_->Marker(marker.ReleaseAndGetAddressOf());
  // The element holds the very object chosen, not a copy of it.
  EXPECT_TRUE(com::IsSameObject(marker.Get(), chosen.Get()));
}

// Without an object the page still has to show sensible values, and these must be the ones it
// applies later.
TEST_F(LineDecorationElementPageTest, a_page_given_nothing_shows_an_element_of_its_own) {
  Make();
  Activate();
  EXPECT_EQ(Item<ui::CheckBox>(ids::kFlipFirstCheck).Value(), 1);
  EXPECT_EQ(Item<ui::CheckBox>(ids::kFlipAllCheck).Value(), 0);
  EXPECT_TRUE(Checked(ids::kRotateRadio));

  auto target = NewDisplayObject<SimpleLineDecorationElement>(
      display::SimpleLineDecorationElementClass::kClsid);
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  com::ComPtr<MarkerSymbol> marker;
  target->Marker(marker.ReleaseAndGetAddressOf());
  // The marker's interface does not tell its concrete class; the persistence interface does, and
  // here it must be the arrow marker.
  com::ComPtr<IPersist> persist;
  ASSERT_EQ(com::QueryTo(marker.Get(), &persist), S_OK);
  CLSID clsid{};
  persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, display::ArrowMarkerSymbolClass::kClsid);
  VARIANT_BOOL flipFirst = VARIANT_FALSE;
  target->FlipFirst(&flipFirst);
  EXPECT_EQ(flipFirst, VARIANT_TRUE);
}

}  // namespace line_decoration_element_page_test
}  // namespace symbology::testing
