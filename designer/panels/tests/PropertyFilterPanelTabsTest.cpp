/*
 * These tests check what a filter panel derives from the filter, its element type and the project:
 * the tabs, the button captions, the preview, the diagram redraws, and the font number and symbol
 * name. ShowFilter runs the panel's Init, after which the tests read the host's controls or call
 * the panel again. Changes made directly on the filter or the element type show whether a value is
 * looked up at the time of the call or needs another InitTab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyFilterPanelTest.h"

namespace designer {
namespace {

using Names = std::vector<std::string>;

class PropertyFilterPanelTabsTest : public testing::PropertyFilterPanelTest {};

// The filter's own symbol (1021).
enum class FilterTabsOwnSymbol { None, WithSubSymbols, WithoutSubSymbols, Missing };

// `own` describes the filter's symbol, the next two flags describe where sub symbols could come
// from otherwise, and `patternModels` attaches one model to the filter.
struct FilterTabsCase {
  const char* what;
  LONG elementKind;
  FilterTabsOwnSymbol own;
  bool typeSymbolHasSubSymbols;
  bool effectNamesSubSymbol;
  bool patternModels;
  Names tabs;
};

const Names kFilterTabsNodeWithAll = {"General",     "Effects",       "Frame",    "Others",
                                      "Sub Symbols", "Pattern Model", "Synthesis"};
const Names kFilterTabsLink = {"General",     "Effects",       "Others",
                               "Sub Symbols", "Pattern Model", "Synthesis"};
const Names kFilterTabsBare = {"General", "Effects", "Frame", "Others", "Synthesis"};
const Names kFilterTabsSubSymbols = {"General", "Effects",     "Frame",
                                     "Others",  "Sub Symbols", "Synthesis"};

using FOS = FilterTabsOwnSymbol;

// An own symbol found in the library decides alone: without sub symbols it suppresses the tab even
// if the type's symbol has some and an effect names one. A missing own symbol hands the decision
// to the type's symbol, and an effect naming a sub symbol does not help. With no own symbol,
// either of the two is enough for a node, but neither is for a link. The Frame tab appears for
// nodes and not for links or sub-links.
const FilterTabsCase kFilterTabsCases[] = {
    {"node, own symbol with sub symbols", kVxNode, FOS::WithSubSymbols, false, false, true,
     kFilterTabsNodeWithAll},
    {"link", kVxLink, FOS::WithSubSymbols, false, false, true, kFilterTabsLink},
    {"sub-link", kVxSubLink, FOS::WithSubSymbols, false, false, true, kFilterTabsLink},
    {"missing own symbol, type symbol with sub symbols", kVxNode, FOS::Missing, true, false, false,
     kFilterTabsSubSymbols},
    {"missing own symbol, type symbol without", kVxNode, FOS::Missing, false, true, false,
     kFilterTabsBare},
    {"own symbol without sub symbols", kVxNode, FOS::WithoutSubSymbols, true, true, false,
     kFilterTabsBare},
    {"no own symbol, type symbol with sub symbols", kVxNode, FOS::None, true, false, false,
     kFilterTabsSubSymbols},
    {"no own symbol, an effect names a sub symbol", kVxNode, FOS::None, false, true, false,
     kFilterTabsSubSymbols},
    {"no own symbol, nothing names one", kVxNode, FOS::None, false, false, false, kFilterTabsBare},
    {"link without own symbol, an effect names one",
     kVxLink,
     FOS::None,
     true,
     true,
     false,
     {"General", "Effects", "Others", "Synthesis"}},
};

TEST_F(PropertyFilterPanelTabsTest, tabs_follow_the_kind_the_symbols_and_the_pattern_models) {
  for (const FilterTabsCase& c : kFilterTabsCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(S_OK, edit->NewProject());
    Symbol("Own", {"Body", "Handle"});
    Symbol("Bare");
    Symbol("Typed", {"Seal"});
    Symbol("Plain");
    auto property = Diameter(c.elementKind);
    // The element type gets a symbol in every case, so the flag decides just whether that symbol
    // has sub symbols.
    ASSERT_EQ(S_OK,
              pipes->SetEffect(1021, com::Variant(c.typeSymbolHasSubSymbols ? "Typed" : "Plain")));
    auto filter = AddFilter(property.Get(), "Large", "10", "20");
    // The enum value is the index into this array, so both must keep the same order. "Gone" is not
    // created in the library above, which makes it the missing symbol.
    const char* own[] = {"", "Own", "Bare", "Gone"};
    if (c.own != FOS::None) {
      ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant(own[static_cast<int>(c.own)])));
    }
    if (c.effectNamesSubSymbol)
      SetSubEffect(filter.Get(), "Seal", 1009, com::Variant(int32_t{255}));
    if (c.patternModels) {
      ASSERT_EQ(S_OK, filter->AddPatternModel(PatternModel("PM").Get()));
    }
    ShowFilter(filter);
    EXPECT_EQ(Tabs(), c.tabs);
    EXPECT_EQ(SelectedTab(), "General");
    // A sub-link counts as a link here: both get the pattern model captions, and a node gets the
    // sub symbol ones.
    const bool link = c.elementKind != kVxNode;
    EXPECT_EQ(host->m_btnAdd.Caption(), link ? "Add Pattern Model" : "Add Sub Symbol");
    EXPECT_EQ(host->m_btnDelete.Caption(), link ? "Delete Pattern Model" : "Delete Sub Symbol");
  }
}

TEST_F(PropertyFilterPanelTabsTest, every_init_tab_previews_the_lower_value_and_redraws_once) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  // Two open diagrams show that a redraw reaches each of them.
  auto first = OpenDiagram("North");
  auto second = OpenDiagram("South");
  ShowFilter(filter);
  EXPECT_EQ(Preview(), "Property Pipes.Diameter=10");
  EXPECT_EQ(Redraws(first.Get()), 1);
  EXPECT_EQ(Redraws(second.Get()), 1);

  SelectTab("Others");
  // The counts go from 1 to 2 across both calls, so InitTab redraws once and merely selecting a
  // tab adds nothing.
  shown->InitTab("Others");
  EXPECT_EQ(SelectedTab(), "Others");
  EXPECT_EQ(Redraws(first.Get()), 2);
  EXPECT_EQ(Redraws(second.Get()), 2);
}

TEST_F(PropertyFilterPanelTabsTest, the_discrete_twin_previews_its_value) {
  auto property = Diameter(kVxNode, false);
  auto filter = AddFilter(property.Get(), "Steel", "ST");
  ShowFilter(filter);
  EXPECT_EQ(Preview(), "Property Pipes.Diameter=ST");
  // The panel reports this shared name, although its error boxes speak of InfoDiscreteFilter.
  EXPECT_EQ(shown->InfoName(), "InfoPropertyFilter");
}

TEST_F(PropertyFilterPanelTabsTest, init_keeps_the_selected_tab_and_falls_back_to_the_first) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  auto model = PatternModel("PM");
  ASSERT_EQ(S_OK, filter->AddPatternModel(model.Get()));
  ShowFilter(filter);
  SelectTab("Pattern Model");
  // The same panel is initialized a second time with the same filter, and the tab chosen before
  // must survive that.
  ShowFilter(filter);
  EXPECT_EQ(SelectedTab(), "Pattern Model");

  ASSERT_EQ(S_OK, filter->RemovePatternModel(model.Get()));
  // With its last model removed the filter has no Pattern Model tab any more, so asking for it by
  // name ends on the first tab.
  shown->InitTab("Pattern Model");
  EXPECT_EQ(SelectedTab(), "General");
}

TEST_F(PropertyFilterPanelTabsTest, font_number_and_symbol_name_fall_back_to_the_element_type) {
  auto property = Diameter();
  auto filter = AddFilter(property.Get(), "Large", "10", "20");
  // The sources are filled from the weakest to the strongest: project 4, element type 3, filter 2,
  // each hiding the one before. The symbol name has no project level and is empty until the type
  // has one. The panel is not shown again in between, so both are looked up on each call.
  ASSERT_EQ(S_OK, project->SetParameter(1011, com::Variant(int16_t{4})));
  ShowFilter(filter);
  EXPECT_EQ(shown->FontNumber(), 4);
  EXPECT_EQ(shown->SymbolName(), "");

  ASSERT_EQ(S_OK, pipes->SetEffect(1011, com::Variant(int16_t{3})));
  ASSERT_EQ(S_OK, pipes->SetEffect(1021, com::Variant("Typed")));
  EXPECT_EQ(shown->FontNumber(), 3);
  EXPECT_EQ(shown->SymbolName(), "Typed");

  ASSERT_EQ(S_OK, filter->SetEffect(1011, com::Variant(int16_t{2})));
  ASSERT_EQ(S_OK, filter->SetEffect(1021, com::Variant("Own")));
  EXPECT_EQ(shown->FontNumber(), 2);
  EXPECT_EQ(shown->SymbolName(), "Own");
}

TEST_F(PropertyFilterPanelTabsTest, erase_subsymbol_removes_every_marker_of_a_node_filter) {
  for (LONG kind : {kVxNode, kVxLink}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(S_OK, edit->NewProject());
    auto property = Diameter(kind);
    auto filter = AddFilter(property.Get(), "Large", "10", "20");
    // Three markers in a row would expose a removal that skips the entry following a deleted one.
    for (const char* name : {"A", "B", "C"}) AddMarker(filter.Get(), name);
    SetSubEffect(filter.Get(), "B", 1009, com::Variant(int32_t{255}));
    ShowFilter(filter);
    shown->EraseSubsymbol();
    if (kind == kVxNode) {
      EXPECT_EQ(SubSymbolEntries(filter.Get()), Names{"B 1009=255"});
    } else {
      // A link filter keeps everything: three markers and the one effect 1009 make four entries.
      EXPECT_EQ(SubSymbolEntries(filter.Get()).size(), 4u);
    }
  }
}

}  // namespace
}  // namespace designer
