// The flag model panel's tabs, the rows of each, their values and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InfoFlagModelTest.h"
#include "ui/TabStrip.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;
using FlagModelLabels = std::vector<std::string>;

// One tab with the labels expected in its grid, from top to bottom, section headings included.
struct FlagModelTabCase {
  const char* tab;
  FlagModelLabels rows;
};

// Compared as whole lists, so a changed order fails as much as a missing row. "Visualization"
// heads a section in both Frame and Others.
const FlagModelTabCase kFlagModelTabCases[] = {
    {"General", {"Definition", "Name", "Representation", "Symbol Name"}},
    {"Effects",
     {"Line Effects", "Line Color", "Line Style", "Line Width", "Fill Effects", "Fill Color",
      "Fill Style", "Hatch Style", "Text Effects", "Text Alignment", "Text Angle", "Text Color",
      "Text Font", "Text Size"}},
    {"Frame",
     {"Visualization", "Frame Visibility", "Frame Line Effects", "Frame Line Color",
      "Frame Line Style", "Frame Line Width", "Frame Fill Effects", "Frame Fill Color",
      "Frame Fill Style", "Frame Hatch Style"}},
    {"Others",
     {"Symbol Geometry", "Scaling", "XScaling", "YScaling", "Symmetry", "Rotation", "Shift Angle",
      "Shift Distance", "Position On Segment", "Visualization", "Visibility", "Highlighted State",
      "Priority", "Interactive Behavior", "Selectability", "Mobility", "Resizability",
      "Detectability"}},
};

// The headings among the labels above. The All tab lists none of them, so the test uses this list
// to filter them out; a new section has to be added here too.
const FlagModelLabels kFlagModelSections = {
    "Definition",      "Representation",      "Line Effects",       "Fill Effects",
    "Text Effects",    "Visualization",       "Frame Line Effects", "Frame Fill Effects",
    "Symbol Geometry", "Interactive Behavior"};

using InfoFlagModelDisplayTest = InfoFlagModelTest;

TEST_F(InfoFlagModelDisplayTest, each_tab_lists_its_sections_and_rows_and_all_sorts_the_rows) {
  Show(flag1);
  EXPECT_EQ(Tabs(), (FlagModelLabels{"General", "Effects", "Frame", "Others", "All"}));
  EXPECT_EQ(SelectedTab(), "General");
  FlagModelLabels all;
  for (const FlagModelTabCase& c : kFlagModelTabCases) {
    SCOPED_TRACE(c.tab);
    SelectTab(c.tab);
    EXPECT_EQ(RowLabels(), c.rows);
    for (const std::string& label : c.rows) {
      if (std::find(kFlagModelSections.begin(), kFlagModelSections.end(), label) ==
          kFlagModelSections.end())
        all.push_back(label);
    }
  }
  SelectTab("All");
  std::sort(all.begin(), all.end());
  // The tabs give 2 + 11 + 7 + 15 rows once their headings are left out. The count guards against
  // a table and a grid that both lost a row.
  EXPECT_EQ(all.size(), 35u);
  EXPECT_EQ(RowLabels(), all);
}

TEST_F(InfoFlagModelDisplayTest, values_show_by_kind_and_the_model_is_previewed) {
  SetEffect(Code::SymbolName, "Valve");
  SetEffect(Code::LineStyle, int32_t{2});
  // No fill style has the number 99, so its cell is expected to be empty, like that of an effect
  // that is not set.
  SetEffect(Code::FillStyle, int32_t{99});
  SetEffect(Code::LineWidth, "1.5");
  SetEffect(Code::Visibility, int32_t{0});
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  SetEffect(Code::TextFont, static_cast<int16_t>(courier));
  Show(flag1);
  EXPECT_TRUE(host->m_infPreview.Visible());
  EXPECT_EQ(Preview(), "FlagModel Flag1");
  EXPECT_EQ(ValueOf("Name"), "Flag1");
  EXPECT_EQ(ValueOf("Symbol Name"), "Valve");
  for (const char* tab : {"Effects", "All"}) {
    SCOPED_TRACE(tab);
    // Selecting a tab has to preview the model again; without clearing, the preview left by Show
    // would pass the check.
    ASSERT_NO_FATAL_FAILURE(ClearPreview());
    SelectTab(tab);
    EXPECT_EQ(Preview(), "FlagModel Flag1");
    EXPECT_EQ(ValueOf("Line Style"), "Dashed");
    EXPECT_EQ(ValueOf("Fill Style"), "");
    EXPECT_EQ(ValueOf("Line Width"), "1.5");
    EXPECT_EQ(ValueOf("Line Color"), "");
    EXPECT_EQ(ValueOf("Text Font"), "Courier New");
  }
  // The loop ends on the All tab, which lists Visibility. The stored 0 is a value with its own
  // label, not an empty one.
  EXPECT_EQ(ValueOf("Visibility"), "Invisible");
}

TEST_F(InfoFlagModelDisplayTest, showing_general_removes_a_symbol_name_set_empty) {
  Show(flag1);
  // Set while General is already open, so only coming back to General removes it. Opening Effects
  // leaves the empty text stored, which Effect tells apart from "(unset)".
  SetEffect(Code::SymbolName, "");
  SelectTab("Effects");
  EXPECT_EQ(Effect(Code::SymbolName), com::Variant(""));
  SelectTab("General");
  EXPECT_EQ(Effect(Code::SymbolName), com::Variant("(unset)"));
}

TEST_F(InfoFlagModelDisplayTest, a_kept_tab_key_opens_that_tab_else_the_first) {
  Show(flag1);
  SelectTab("Effects");
  Show(flag2);
  // The selected tab carries over from one model to the next through the tab strip.
  EXPECT_EQ(SelectedTab(), "Effects");
  EXPECT_EQ(ValueOf("Line Style"), "");

  ui::Tabs& tabs = host->m_infTabStrip.TabList();
  // Leaves the strip as another panel might, with a selected key this panel does not have, so Show
  // falls back to the first tab.
  tabs.Clear();
  tabs.Add(1, "Filters", "Filters");
  host->m_infTabStrip.SetSelectedItem(*tabs.Find("Filters"));
  Show(flag1);
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(ValueOf("Name"), "Flag1");
}

TEST_F(InfoFlagModelDisplayTest, a_hidden_section_hides_its_rows) {
  // Has to be set before Show, which opens the panel with these labels hidden.
  vxo->hiddenLabels = {"Interactive Behavior"};
  Show(flag1);
  SelectTab("Others");
  // Others has 18 lines; the heading and its four rows go, which leaves 13. GetRow answers -1 for
  // a row that is not there.
  EXPECT_EQ(RowLabels().size(), 13u);
  EXPECT_EQ(host->CtrlManager()->GetRow("Mobility"), -1);
}

}  // namespace
}  // namespace designer::testing
