// The project panel's tabs and the values of each tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InfoProjectTest.h"
#include "grid/testing/ProgramPolicy.h"
#include "schematic/UserInterfaces.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;
using Labels = std::vector<std::string>;

// The General tab's rows without the path section, in display order. The first entry is the
// section's title, so the list holds nine value rows. Two tests share it, one of them with the
// path rows put in front.
const Labels kSchematicElementRows = {"Schematic Element",   "Default Flag Symbol",
                                      "Default Node Symbol", "Fit All Margin",
                                      "Fit All Margin Mode", "Fit Margin",
                                      "Fit Margin Mode",     "Label Port Distance From Link",
                                      "Symbol Clipping",     "Default Scaling"};

using InfoProjectDisplayTest = InfoProjectTest;

TEST_F(InfoProjectDisplayTest, the_designers_policy_gives_three_tabs_and_no_path_rows) {
  // Replaces the fixture's host, since the policy comes in through the constructor. The new host
  // has to be shown before the panel is shown in it.
  host = std::make_unique<ProjectEditorHost>(FakeVxoWithProgramPolicy(), project);
  host->Show();
  Show();
  EXPECT_EQ(Tabs(), (Labels{"General", "Effects", "Highlighting"}));
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(RowLabels(), kSchematicElementRows);
}

TEST_F(InfoProjectDisplayTest, a_policy_showing_all_and_path_adds_the_all_tab_and_the_path_rows) {
  SetParameter(Code::BackupPath, ".\\backup");
  SetParameter(Code::FolderPath, "..\\folders");
  SetParameter(Code::SymbolPath, "C:\\symbols");
  Show();
  EXPECT_EQ(Tabs(), (Labels{"General", "Effects", "Highlighting", "All"}));
  // "Path" is the section title over the three path rows, and the whole section stands before the
  // Schematic Element rows.
  Labels general = {"Path", "Backup Path", "Folder Path", "Symbol Path"};
  general.insert(general.end(), kSchematicElementRows.begin(), kSchematicElementRows.end());
  EXPECT_EQ(RowLabels(), general);
  EXPECT_EQ(ValueOf("Backup Path"), ".\\backup");
  EXPECT_EQ(ValueOf("Folder Path"), "..\\folders");
  EXPECT_EQ(ValueOf("Symbol Path"), "C:\\symbols");
}

TEST_F(InfoProjectDisplayTest, a_tab_key_of_another_panel_selects_the_first_tab) {
  // Leaves the strip as another panel would: a selected key that this panel has no tab for. Show
  // must then fall back to General.
  host->m_infTabStrip.TabList().Add(1, "Filters", "Filters");
  host->m_infTabStrip.SelectKey("Filters");
  Show();
  EXPECT_EQ(SelectedTab(), "General");

  // The counterpart: Highlighting is a key the panel does have, so a second Show keeps the
  // selection instead of returning to the first tab.
  SelectTab("Highlighting");
  Show();
  EXPECT_EQ(SelectedTab(), "Highlighting");
}

TEST_F(InfoProjectDisplayTest, a_hidden_section_hides_its_rows_also_on_the_all_tab) {
  // Hides a section title and none of the rows under it by name. The rows must vanish with their
  // section, on All too, where section titles are not shown.
  vxo->hiddenLabels = {"Fill Effects"};
  Show();
  SelectTab("All");
  const Labels all = RowLabels();
  EXPECT_EQ(std::count(all.begin(), all.end(), "Fill Color"), 0);
  // Line Color belongs to another section and must stay, exactly once although both Effects and
  // Highlighting have a row of that label.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Line Color"), 1);
  SelectTab("Highlighting");
  // "(no row)" means the label is missing, while "" means the row is there with an empty value.
  // Frame Fill Color sits under Frame Effects, so hiding Fill Effects leaves it in place.
  EXPECT_EQ(ValueOf("Fill Color"), "(no row)");
  EXPECT_EQ(ValueOf("Frame Fill Color"), "");
}

// Effects lists Fill Style before Hatch Style; Highlighting lists Hatch Style first, and the frame
// rows follow the same order. Both lists are compared whole, so a change of order in either one
// fails here.
TEST_F(InfoProjectDisplayTest, the_fill_rows_stand_in_another_order_on_highlighting) {
  Show();
  SelectTab("Effects");
  EXPECT_EQ(RowLabels(), (Labels{"Line Effects", "Line Color", "Line Style", "Line Width",
                                 "Fill Effects", "Fill Color", "Fill Style", "Hatch Style",
                                 "Text Effects", "Separator", "Text Alignment", "Text Angle",
                                 "Text Color", "Text Font", "Text Size", "Inter Line Spacing"}));
  SelectTab("Highlighting");
  EXPECT_EQ(RowLabels(),
            (Labels{"Selection Style", "Line Effects", "Line Color", "Line Style", "Line Width",
                    "Fill Effects", "Fill Color", "Hatch Style", "Fill Style", "Frame Effects",
                    "Frame Fill Color", "Frame Hatch Style", "Frame Fill Style", "Frame Line Color",
                    "Frame Line Style", "Frame Line Width", "Frame Visibility", "Text Effects",
                    "Text Color"}));
}

TEST_F(InfoProjectDisplayTest, values_show_by_kind_and_an_unset_or_unlisted_one_shows_empty) {
  // The Fill Style list has no entry for 2, so the cell shows empty although the parameter is set.
  // The highlight effect of the same code holds 1, which shows as "Solid".
  SetParameter(Code::FillStyle, int32_t{2});
  SetParameter(Code::LineWidth, "1");
  SetParameter(Code::DefaultNodeSymbol, "");
  // The same code is set as a parameter to "1" and as a highlight effect to "3". The Effects tab
  // has to show the first and Highlighting the second, which proves that the tabs read separate
  // stores.
  SetHighlight(Code::LineWidth, "3");
  SetHighlight(Code::FillStyle, int32_t{1});
  SetHighlight(Code::FrameLineWidth, "2");
  Show();
  SelectTab("Effects");
  EXPECT_EQ(ValueOf("Fill Style"), "");
  EXPECT_EQ(ValueOf("Line Width"), "1");
  EXPECT_EQ(ValueOf("Line Color"), "");
  SelectTab("Highlighting");
  EXPECT_EQ(ValueOf("Line Width"), "3");
  EXPECT_EQ(ValueOf("Fill Style"), "Solid");
  EXPECT_EQ(ValueOf("Frame Line Width"), "2");
  EXPECT_EQ(ValueOf("Line Color"), "");
  SelectTab("General");
  EXPECT_EQ(ValueOf("Default Node Symbol"), "");
}

TEST_F(InfoProjectDisplayTest,
       selection_style_is_the_parameter_on_highlighting_and_sorted_into_all) {
  // Set as a project parameter, not as a highlight effect, although its row stands on the
  // Highlighting tab.
  SetParameter(Code::SelectionStyle, int32_t{2});
  SetParameter(Code::DefaultFlagSymbol, "Valve");
  SetParameter(Code::FitMarginMode, int32_t{2085});
  Show();
  SelectTab("Highlighting");
  EXPECT_EQ(ValueOf("Selection Style"), "Highlighting");

  SelectTab("All");
  Labels labels = RowLabels();
  EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end())) << ::testing::PrintToString(labels);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Selection Style"), 1);
  // Frame Visibility is a highlight row, and those stay off the All tab; "Path" is a section
  // title, and those are dropped there too.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Frame Visibility"), 0);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Path"), 0);
  // Selection Style is the 1. The Effects tab gives 13 rows once its three section titles are
  // taken off, and General gives 12: three path rows and nine schematic element rows. Together
  // that makes 26.
  EXPECT_EQ(labels.size(), 1u + 13u + 12u);
  EXPECT_EQ(ValueOf("Selection Style"), "Highlighting");
  EXPECT_EQ(ValueOf("Default Flag Symbol"), "Valve");
  EXPECT_NE(ValueOf("Fit Margin Mode"), "");
}

TEST_F(InfoProjectDisplayTest, the_text_font_shows_the_name_of_its_index) {
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  // The parameter stores the index that AddFont handed out; the cell has to look the name up in
  // the font list.
  SetParameter(Code::TextFont, static_cast<int16_t>(courier));
  Show();
  SelectTab("Effects");
  EXPECT_EQ(ValueOf("Text Font"), "Courier New");
}

TEST_F(InfoProjectDisplayTest, without_a_project_display_hides_the_editors_and_keeps_the_grid) {
  Show();
  SelectTab("Effects");
  const Labels shown = RowLabels();
  // With a null project Init must neither fail nor empty the grid: the rows laid out before stay
  // as they were, and just the floating editors are hidden.
  panel->Init(*host, nullptr);
  EXPECT_EQ(RowLabels(), shown);
  EXPECT_FALSE(host->m_infTxtBox.Visible());
  EXPECT_FALSE(host->m_infCombo.Visible());
}

}  // namespace
}  // namespace designer::testing
