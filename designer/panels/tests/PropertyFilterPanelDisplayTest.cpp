/*
 * Checks what the filter panel writes to the grid for each tab, and which buttons it enables, for
 * filters of bounded and discrete properties. A test makes a property with Diameter, adds a
 * filter, shows it with ShowFilter and picks a tab, then reads the row labels or cells back.
 * Effects stored after the panel is shown are read by selecting a tab, even the current one, or by
 * calling Display. The expected row lists sit in one table; the other tests build their own
 * filters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PropertyFilterPanelTest.h"

namespace designer {
namespace {

using Names = std::vector<std::string>;

class PropertyFilterPanelDisplayTest : public testing::PropertyFilterPanelTest {
 protected:
  // Column `col` of every row.
  Names Column(int32_t col) {
    Names cells;
    for (int32_t row = 0; row < Grid().Rows(); ++row) cells.push_back(Grid().TextMatrix(row, col));
    return cells;
  }
};

// One expected row list. The element kind, the property kind and the tab together decide which
// rows appear, and `rows` also fixes their order, since the lists are compared as whole vectors.
struct FilterDisplayCase {
  const char* what;
  LONG elementKind;
  bool bounded;
  const char* tab;
  Names rows;
};

// Section headers count as rows here. Small differences between neighbouring cases are deliberate:
// a link has no "Symbol Name", a sub-link's "Others" has no symbol geometry, and the frame rows
// put "Frame Line Width" before "Frame Line Style" for a bounded property but after it for a
// discrete one.
const FilterDisplayCase kFilterDisplayCases[] = {
    {"bounded general",
     kVxNode,
     true,
     "General",
     {"Definition", "Name", "Lower Value", "Upper Value", "Symbol Name", "Status", "Legend",
      "Legend Visibility", "Legend Notes"}},
    {"discrete general",
     kVxNode,
     false,
     "General",
     {"Definition", "Name", "Value", "Symbol Name", "Status", "Legend", "Legend Visibility",
      "Legend Notes"}},
    {"link general",
     kVxLink,
     true,
     "General",
     {"Definition", "Name", "Lower Value", "Upper Value", "Status", "Legend", "Legend Visibility",
      "Legend Notes"}},
    {"node others",
     kVxNode,
     true,
     "Others",
     {"Symbol Geometry", "Scaling", "XScaling", "YScaling", "Symmetry", "Rotation", "Visualization",
      "Visibility"}},
    {"sub-link others", kVxSubLink, false, "Others", {"Visualization", "Visibility"}},
    {"bounded frame",
     kVxNode,
     true,
     "Frame",
     {"Visualization", "Frame Visibility", "Frame Line Effects", "Frame Line Color",
      "Frame Line Width", "Frame Line Style", "Frame Fill Effects", "Frame Fill Color",
      "Frame Fill Style", "Frame Hatch Style"}},
    {"discrete frame",
     kVxNode,
     false,
     "Frame",
     {"Visualization", "Frame Visibility", "Frame Line Effects", "Frame Line Color",
      "Frame Line Style", "Frame Line Width", "Frame Fill Effects", "Frame Fill Color",
      "Frame Fill Style", "Frame Hatch Style"}},
    {"effects",
     kVxNode,
     true,
     "Effects",
     {"Line Effects", "Line Color", "Line Style", "Line Width", "Fill Effects", "Fill Color",
      "Fill Style", "Hatch Style", "Text Effects", "Text Alignment", "Text Angle", "Text Color",
      "Text Font", "Text Size"}},
};

TEST_F(PropertyFilterPanelDisplayTest, each_tab_shows_the_rows_of_its_groups) {
  for (const FilterDisplayCase& c : kFilterDisplayCases) {
    SCOPED_TRACE(c.what);
    // A new project for each case keeps it apart from the types and filters made for the earlier
    // ones.
    ASSERT_EQ(S_OK, edit->NewProject());
    auto property = Diameter(c.elementKind, c.bounded);
    ShowFilter(AddFilter(property.Get(), "Large", "10", "20"));
    // When the panel already opens on the wanted tab, the rows checked are those that ShowFilter
    // alone produced.
    if (SelectedTab() != c.tab) SelectTab(c.tab);
    EXPECT_EQ(RowLabels(), c.rows);
  }
}

TEST_F(PropertyFilterPanelDisplayTest, values_show_as_stored_labels_and_names) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->SetEffect(1233, com::Variant(int32_t{1})));
  ShowFilter(filter);
  EXPECT_EQ(ValueOf("Name"), "Large");
  EXPECT_EQ(ValueOf("Lower Value"), "10");
  EXPECT_EQ(ValueOf("Upper Value"), "20");
  EXPECT_EQ(ValueOf("Symbol Name"), "");
  EXPECT_EQ(ValueOf("Legend Visibility"), "Visible");

  // The stored number is shown through its label: 1 reads "Enabled" and 0 reads "Disabled", while
  // 5 has no label and leaves the cell empty instead of showing the digit. The first pair spells
  // out its type because the element type of the list is deduced from it.
  for (auto [stored, shownText] : {std::pair{1, "Enabled"}, {0, "Disabled"}, {5, ""}}) {
    ASSERT_EQ(S_OK, filter->SetEffect(1165, com::Variant(int32_t{stored})));
    shown->Display();
    EXPECT_EQ(ValueOf("Status"), shownText) << stored;
  }

  LONG index = 0;
  IVxFontList& fonts = *host->CtrlManager()->VxFont().Get();
  for (const char* font : {"Courier New", "Tahoma"}) ASSERT_EQ(S_OK, fonts.AddFont(font, &index));
  // The font effect holds a number that is looked up in the controller's font list, so both fonts
  // must be added before the tab is shown; 3 then reads "Tahoma".
  ASSERT_EQ(S_OK, filter->SetEffect(1011, com::Variant(int16_t{3})));
  SelectTab("Effects");
  EXPECT_EQ(ValueOf("Text Font"), "Tahoma");
  // An effect that was never set shows as an empty cell.
  EXPECT_EQ(ValueOf("Line Color"), "");
}

// Giving the filter a symbol of its own through effect 1021 turns Add off on all tabs. Delete
// stays visible throughout but is enabled only on "Pattern Model", where the attached model is
// there to be removed.
TEST_F(PropertyFilterPanelDisplayTest, add_waits_for_no_own_symbol_and_delete_for_pattern_models) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->AddPatternModel(PatternModel("PM").Get()));
  ShowFilter(filter);
  EXPECT_TRUE(host->m_btnAdd.Enabled());
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Own")));
  for (const std::string& tab : Tabs()) {
    SelectTab(tab);
    EXPECT_FALSE(host->m_btnAdd.Enabled()) << tab;
    EXPECT_TRUE(host->m_btnDelete.Visible()) << tab;
    EXPECT_EQ(host->m_btnDelete.Enabled(), tab == "Pattern Model") << tab;
  }
}

// The node's 31 rows are the rows of the four tabs without their headers: 7 from "General", 6 from
// "Others", 7 from "Frame" and 11 from "Effects". A link loses 7 frame rows, "Symbol Name" and 5
// geometry rows, which leaves 18. A row added to one of those tabs changes these sums too.
TEST_F(PropertyFilterPanelDisplayTest, the_all_tab_sorts_every_row_without_sections) {
  vxo->hiddenLabels = {"Hidden"};
  for (LONG kind : {kVxNode, kVxLink}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(S_OK, edit->NewProject());
    auto property = Diameter(kind);
    ShowFilter(AddFilter(property.Get(), "Large", "10", "20"));
    SelectTab("All");
    const Names rows = RowLabels();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_EQ(ValueOf("Lower Value"), "10");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Definition"), 0);
    if (kind == kVxNode) {
      EXPECT_EQ(rows.size(), 31u);
      EXPECT_EQ(std::count(rows.begin(), rows.end(), "Frame Line Color"), 1);
    } else {
      // No frame rows, Symbol Name or symbol geometry.
      EXPECT_EQ(rows.size(), 31u - 7u - 1u - 5u);
      EXPECT_EQ(std::count(rows.begin(), rows.end(), "Frame Visibility"), 0);
    }
  }
}

TEST_F(PropertyFilterPanelDisplayTest, synthesis_lists_the_effects_but_markers_under_a_header) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  AddMarker(filter.Get(), "Body");
  ShowFilter(filter);
  SelectTab("Synthesis");
  // The marker is not listed, so only the header remains, and it is not a fixed row while nothing
  // follows it.
  EXPECT_EQ(Grid().Rows(), 1);
  EXPECT_EQ(Grid().FixedRows(), 0);
  EXPECT_EQ(Column(0), Names{"Sub Symbol Name"});

  // The three effects cover the ways a row can read. Code 1015 has a name but no label for 99, so
  // its value is empty; code 1233 has no name here and shows its raw value 1; code 1001 has both
  // and reads "Line Style" and "Dashed".
  SetSubEffect(filter.Get(), "Body", 1015, com::Variant(int32_t{99}));
  SetSubEffect(filter.Get(), "Body", 1233, com::Variant(int32_t{1}));
  SetSubEffect(filter.Get(), "Seal", 1001, com::Variant(int32_t{2}));
  SelectTab("Synthesis");
  EXPECT_EQ(Grid().FixedRows(), 1);
  EXPECT_EQ(Column(0), (Names{"Sub Symbol Name", "Body", "Body", "Seal"}));
  EXPECT_EQ(Column(1), (Names{"Effect", "Text Alignment", "", "Line Style"}));
  EXPECT_EQ(Column(2), (Names{"Value", "", "1", "Dashed"}));
}

// "Body" and "Handle" come first from the filter's own symbol. "Handle" is then named again by an
// effect and "Seal" by two effects and a marker, yet each gets a single row.
TEST_F(PropertyFilterPanelDisplayTest, sub_symbols_list_the_own_ones_then_the_named_once) {
  Symbol("Own", {"Body", "Handle"});
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Own")));
  SetSubEffect(filter.Get(), "Seal", 1000, com::Variant(int32_t{255}));
  SetSubEffect(filter.Get(), "Handle", 1000, com::Variant(int32_t{255}));
  SetSubEffect(filter.Get(), "Seal", 1002, com::Variant("2"));
  AddMarker(filter.Get(), "Seal");
  ShowFilter(filter);
  SelectTab("Sub Symbols");
  EXPECT_EQ(Grid().Cols(), 1);
  EXPECT_EQ(RowLabels(), (Names{"Body", "Handle", "Seal"}));
  EXPECT_FALSE(host->m_btnDelete.Enabled());

  // A symbol the project lacks: only the names the effects carry.
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Gone")));
  // With no symbol to supply rows, the order is that in which the effects first named each sub
  // symbol: "Seal" before "Handle".
  SelectTab("Sub Symbols");
  EXPECT_EQ(RowLabels(), (Names{"Seal", "Handle"}));
}

TEST_F(PropertyFilterPanelDisplayTest, the_pattern_model_tab_lists_past_seventy_rows) {
  auto property = Diameter(kVxLink);
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  for (int i = 1; i <= 75; ++i)
    ASSERT_EQ(S_OK, filter->AddPatternModel(PatternModel("PM" + std::to_string(i)).Get()));
  ShowFilter(filter);
  SelectTab("Pattern Model");
  // This tab has no header row, so 75 models fill rows 0 to 74 and "PM75" stands in row 74.
  ASSERT_EQ(Grid().Rows(), 75);
  EXPECT_EQ(Grid().TextMatrix(74, 0), "PM75");
  EXPECT_TRUE(host->m_btnDelete.Enabled());
}

}  // namespace
}  // namespace designer
