// The property panel's filter list, its Delete button and scroll bars, and the symbol preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "ui/HFlexGrid.h"

namespace designer::testing {
namespace {

using Row = std::vector<std::string>;

// Shows properties with known filters and checks what the panel makes of them: the grid's rows and
// formats, the Delete button, the scroll bars, the preview text and the number of diagram redraws.
// The grid's current row ties these together, since it decides which filter counts as selected and
// whose value the preview shows. Redraw counts are compared with a count taken earlier in the same
// test, because showing a property and changing tabs both add to them.
class InfoPropertyFiltersTest : public InfoPropertyTest {
 protected:
  // "Size" of "Pump" with three bounded filters, the second without a lower value.
  com::ComPtr<IVxProperty> BoundedWithThree() {
    auto property = PumpProperty(kVxBoundedProperty);
    AddFilter(property.Get(), "Small", "0", "10");
    auto medium = AddFilter(property.Get(), "Medium", "10", "20");
    // Effect 1061 is the lower value. Without it the filter has an empty cell in the list and a
    // preview of 0, which tells it apart from a filter whose lower value is set.
    EXPECT_EQ(S_OK, medium->RemoveEffect(1061));
    AddFilter(property.Get(), "Large", "20", "30");
    return property;
  }
  // Reads as many cells as the grid has columns, so comparing a whole row also checks the column
  // count: four for a bounded property, three for a discrete one.
  Row GridRow(int32_t row) {
    Row cells;
    for (int32_t col = 0; col < Grid().Cols(); ++col) cells.push_back(Grid().TextMatrix(row, col));
    return cells;
  }
};

TEST_F(InfoPropertyFiltersTest, a_bounded_property_lists_position_name_and_both_values) {
  Show(BoundedWithThree());
  EXPECT_FALSE(host->m_btnDelete.Visible());
  SelectTab("Filters");

  // Fatal on purpose, because the checks below read rows up to 3.
  ASSERT_EQ(Grid().Rows(), 4);
  EXPECT_EQ(GridRow(0), (Row{"Number", "Name", "Lower Value", "Upper Value"}));
  EXPECT_EQ(GridRow(1), (Row{"1", "Small", "0", "10"}));
  EXPECT_EQ(GridRow(2), (Row{"2", "Medium", "", "20"}));
  EXPECT_EQ(GridRow(3), (Row{"3", "Large", "20", "30"}));
  EXPECT_EQ(Grid().FixedRows(), 1);
  EXPECT_EQ(Grid().FixedCols(), 1);
  for (int32_t row = 0; row < 4; ++row) {
    for (int32_t col = 0; col < 4; ++col) {
      EXPECT_EQ(FormatAt(row, col), std::make_pair(row == 0 || col == 0, ui::flexAlignLeftCenter))
          << row << "," << col;
    }
  }
  EXPECT_TRUE(host->m_btnDelete.Visible());
  // Opening the tab leaves the last of the three filters selected, not the first.
  EXPECT_EQ(peer.SelectedFilter(), 3);

  SelectTab("General");
  EXPECT_FALSE(host->m_btnDelete.Visible());
}

TEST_F(InfoPropertyFiltersTest, a_discrete_property_lists_its_values) {
  auto property = PumpProperty(kVxDiscreteProperty);
  AddFilter(property.Get(), "Steel", "S");
  AddFilter(property.Get(), "Copper", "C");
  Show(property);
  SelectTab("Filters");
  ASSERT_EQ(Grid().Rows(), 3);
  EXPECT_EQ(GridRow(0), (Row{"Number", "Name", "Value"}));
  EXPECT_EQ(GridRow(1), (Row{"1", "Steel", "S"}));
  EXPECT_EQ(GridRow(2), (Row{"2", "Copper", "C"}));
}

TEST_F(InfoPropertyFiltersTest, scroll_bars_stay_vertical_once_the_filters_were_shown) {
  auto property = BoundedWithThree();
  Show(property);
  // 3 stands for both scroll bars and 2 for the vertical one alone. Opening the Filters tab sets
  // 2, and neither another tab nor another property puts 3 back.
  EXPECT_EQ(Grid().ScrollBars(), 3);
  SelectTab("Filters");
  EXPECT_EQ(Grid().ScrollBars(), 2);
  SelectTab("General");
  EXPECT_EQ(Grid().ScrollBars(), 2);
  Show(Property(ElementType("Valve").Get(), "Label", kVxTextualProperty));
  EXPECT_EQ(Grid().ScrollBars(), 2);
}

TEST_F(InfoPropertyFiltersTest, the_preview_shows_the_last_filters_lower_value_after_init) {
  auto north = OpenDiagram("North");
  auto south = OpenDiagram("South");
  // Taken before Show, so the redraw that showing the property causes is part of what is counted:
  // one for each open diagram, then one more for the change of tab.
  const LONG northBefore = Redraws(north.Get());
  const LONG southBefore = Redraws(south.Get());
  Show(BoundedWithThree());
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(Preview(), "Property Pump.Flow=20");
  EXPECT_TRUE(host->m_infFramePreview.Visible());
  EXPECT_TRUE(host->m_infPreview.Visible());
  EXPECT_EQ(Redraws(north.Get()), northBefore + 1);
  EXPECT_EQ(Redraws(south.Get()), southBefore + 1);

  SelectTab("Effects");
  EXPECT_EQ(Redraws(north.Get()), northBefore + 2);
  EXPECT_EQ(Redraws(south.Get()), southBefore + 2);
}

TEST_F(InfoPropertyFiltersTest, on_the_filters_tab_the_preview_follows_the_selected_row) {
  Show(BoundedWithThree());
  SelectTab("Filters");
  EXPECT_EQ(Preview(), "Property Pump.Flow=20");
  // The order matters: row 2 comes straight after row 3, so a preview that kept the old value
  // would still read 20. Row 2 has no lower value and row 0 is the heading, and both fall back to
  // 0.
  const struct {
    int32_t row;
    const char* shown;
  } cases[] = {{1, "0"}, {3, "20"}, {2, "0"}, {0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Grid().SetRow(c.row);
    peer.ShowPreview();
    EXPECT_EQ(peer.SelectedFilter(), c.row);
    EXPECT_EQ(Preview(), std::string("Property Pump.Flow=") + c.shown);
  }
  // Filter 1's value once it has one.
  auto property = peer.Property();
  com::ComPtr<IVxFilterList> filters;
  ASSERT_EQ(S_OK, property.As<IVxBoundedProperty>()->Filters(filters.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxFilter> first;
  ASSERT_EQ(S_OK, filters->Item(1, first.ReleaseAndGetAddressOf()));
  // Row 1 showed 0 before, which is also the fallback. A value of 5 proves that the preview reads
  // the filter itself.
  ASSERT_EQ(S_OK, first->SetEffect(1061, "5"));
  Grid().SetRow(1);
  peer.ShowPreview();
  EXPECT_EQ(Preview(), "Property Pump.Flow=5");
}

TEST_F(InfoPropertyFiltersTest, the_preview_sample_follows_the_property_kind) {
  auto pump = ElementType("Pump");
  const struct {
    LONG kind;
    const char* shown;
  } cases[] = {{kVxTextualProperty, "test"}, {kVxBoundedProperty, "0"}, {kVxDiscreteProperty, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The three properties share one element type, so the kind's number goes into each name to
    // keep the names distinct.
    Show(Property(pump.Get(), "P" + std::to_string(c.kind), c.kind));
    EXPECT_EQ(Preview(), "Property Pump.P" + std::to_string(c.kind) + "=" + c.shown);
  }
  auto discrete = Property(pump.Get(), "Material", kVxDiscreteProperty);
  AddFilter(discrete.Get(), "Steel", "S");
  AddFilter(discrete.Get(), "Copper", "C");
  Show(discrete);
  // With filters present, the sample is the last filter's value, "C" from "Copper", in place of
  // the 0 shown for a discrete property without filters.
  EXPECT_EQ(Preview(), "Property Pump.Material=C");
}

TEST_F(InfoPropertyFiltersTest, a_host_without_a_preview_shows_none) {
  // Taken away before Show, so the panel never has a preview to fill. The diagrams are then not
  // redrawn either, which ties their redraw to the preview.
  host->CtrlManager()->SetVxPreview(nullptr);
  auto diagram = OpenDiagram("North");
  const LONG before = Redraws(diagram.Get());
  Show(BoundedWithThree());
  EXPECT_EQ(Redraws(diagram.Get()), before);
}

}  // namespace
}  // namespace designer::testing
