/*
 * Checks what the element type panel displays: its tabs, the rows and cell values of each tab, the
 * preview, the buttons and the list of diagram types. A test builds a type through the project
 * editor, hands it to Show, and then reads the result from the host's controls, moving between
 * tabs with SelectTab. The row helpers read the tab that is selected at that moment, so the order
 * of SelectTab and the checks matters. Tests that call Show several times do so on one panel,
 * which carries its selected tab from one type to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panels/testing/InfoElementTypeTest.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Frame.h"
#include "ui/ListView.h"
#include "ui/Recorder.h"

namespace designer {
namespace {

using testing::InfoElementTypeTest;
using Labels = std::vector<std::string>;

// The full tab set in strip order. It is compared as a whole with TabKeys, so a tab that moves
// fails the test just as a missing one does.
const char* const kAllTabs[] = {"General",     "Effects", "Frame", "Sub Symbols",
                                "Flag Models", "Others",  "All",   "Associated Diagram Types"};

class InfoElementTypeDisplayTest : public InfoElementTypeTest {
 protected:
  // A failed ASSERT leaves only this helper, and the calling test runs on without the flag model.
  void AddFlagModel(IVxElementType* type, const char* name) {
    com::ComPtr<IVxFlagModel> model;
    ASSERT_EQ(S_OK, edit->CreateFlagModel(name, model.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, type->AddFlagModel(model.Get(), 2056));
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
  // the caller gets whatever pointer the call left.
  com::ComPtr<IVxDiagramType> MakeDiagramType(const char* name) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(S_OK, edit->CreateDiagramType(name, nullptr, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // Leaves the tab selected, so Cell and RowOf calls that follow read this tab and no longer the
  // one before.
  Labels TabRows(const std::string& key) {
    SelectTab(key);
    return RowLabels();
  }
};

// The group flag decides whether the tabs for effects and models appear at all, and the kind then
// takes some away. A plain node with a symbol and a flag model still gets three tabs, while a
// group of the same kind gets all eight.
TEST_F(InfoElementTypeDisplayTest, tabs_follow_the_group_flag_and_the_kind) {
  MakeSymbol("Valve", {"S1", "S2"});
  struct Case {
    const char* name;
    LONG kind;
    bool group;
    // When set, the type gets effect 1021 naming "Valve" and a flag model of its own, which the
    // Sub Symbols and Flag Models tabs need.
    bool symbolAndFlag;
    Labels tabs;
    bool addFlagButton;
  };
  // LinkGroup has both a symbol and a flag model and still lacks Frame, so that tab depends on the
  // kind. NodeOnLinkGroup has neither, which is why its list lacks Sub Symbols and Flag Models.
  // DrawingGroup has every tab but no add button, so the button does not simply follow the Flag
  // Models tab.
  const Case cases[] = {
      {"Node", kVxNode, false, true, {"General", "All", "Associated Diagram Types"}, false},
      {"NodeGroup", kVxNode, true, true, Labels(std::begin(kAllTabs), std::end(kAllTabs)), true},
      {"DrawingGroup", kVxDrawing, true, true, Labels(std::begin(kAllTabs), std::end(kAllTabs)),
       false},
      {"NodeOnLinkGroup",
       kVxNodeOnLink,
       true,
       false,
       {"General", "Effects", "Frame", "Others", "All", "Associated Diagram Types"},
       true},
      {"LinkGroup",
       kVxLink,
       true,
       true,
       {"General", "Effects", "Sub Symbols", "Flag Models", "Others", "All",
        "Associated Diagram Types"},
       true},
      {"SubLinkGroup",
       kVxSubLink,
       true,
       false,
       {"General", "Effects", "Others", "All", "Associated Diagram Types"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto type = MakeType(c.name, c.kind, c.group);
    if (c.symbolAndFlag) {
      ASSERT_EQ(S_OK, type->SetEffect(1021, com::Variant("Valve")));
      // The model takes the name of the case, so each pass creates one with a name of its own in
      // the shared project.
      AddFlagModel(type.Get(), c.name);
    }
    Show(type);
    EXPECT_EQ(TabKeys(), c.tabs);
    EXPECT_EQ(SelectedTab(), "General");
    EXPECT_EQ(host->m_btnAddFlag.Visible(), c.addFlagButton);
    EXPECT_EQ(host->m_btnAddFlag.Caption(), "Add Flag Model");
    EXPECT_EQ(host->m_btnDelete.Caption(), "Delete Flag Model");
  }

  // The application's own policy hides the All tab.
  vxo->hiddenLabels = {"All"};
  // A plain node has General, All and Associated Diagram Types; hiding "All" leaves the other two
  // in their order.
  Show(MakeType("Plain", kVxNode, false));
  EXPECT_EQ(TabKeys(), (Labels{"General", "Associated Diagram Types"}));
}

// The preview draws the group a type belongs to. "Orphan" has none, so the preview and its frame
// stay hidden; "Tap" sits under "Fittings", so the preview shows "Fittings" and not "Tap".
TEST_F(InfoElementTypeDisplayTest, a_type_that_is_no_group_shows_its_definition_and_data_only) {
  auto group = MakeType("Fittings", kVxNode, true);
  Show(MakeType("Orphan", kVxNode, false));
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Type Name", "Parent Element Type", "Type",
                                 "Element Group", "Group Name", "Associated Feature Class/Table",
                                 "Data", "Data Source", "Query", "Identifier"}));
  EXPECT_FALSE(host->m_infFramePreview.Visible());
  EXPECT_EQ(Shown(), "");

  Show(MakeType("Tap", kVxNode, false, group.Get()));
  EXPECT_TRUE(host->m_infFramePreview.Visible());
  EXPECT_TRUE(host->m_infPreview.Visible());
  EXPECT_EQ(Shown(), "ElementType Fittings");
  // For a type that is no group, the group name comes from its parent. A type that is itself a
  // group shows its own name here, as "Valves" does in the test of the values.
  EXPECT_EQ(Cell("Group Name"), "Fittings");
  EXPECT_EQ(Cell("Parent Element Type"), "Fittings");
  EXPECT_EQ(Cell("Element Group"), "False");
  EXPECT_TRUE(host->m_infHFGrid.Visible());
  EXPECT_TRUE(host->m_infTabStrip.Visible());
}

// A link group has a Pattern Model row where a node group has Symbol Name. Its Effects tab stops
// after the line rows, and its Others tab has neither the Symbol Geometry section nor
// Resizability.
TEST_F(InfoElementTypeDisplayTest, a_link_group_has_line_effects_and_a_pattern_model) {
  auto links = MakeType("Links", kVxLink, true);
  com::ComPtr<IVxPatternModel> arrow;
  ASSERT_EQ(S_OK, edit->CreatePatternModel("Arrow", 1021, "Arrow", arrow.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, links->AddPatternModel(arrow.Get()));
  Show(links);
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Type Name", "Parent Element Type", "Type",
                                 "Element Group", "Group Name", "Associated Feature Class/Table",
                                 "Data", "Data Source", "Query", "Identifier", "Representation",
                                 "Pattern Model", "Legend", "Legend Visibility", "Legend Notes"}));
  EXPECT_EQ(Cell("Pattern Model"), "Arrow");
  EXPECT_EQ(Cell("Type"), "Link");
  // The labels include the section headings, so "Line Effects" counts as row 0 and "Line Color" as
  // row 1.
  EXPECT_EQ(TabRows("Effects"), (Labels{"Line Effects", "Line Color", "Line Style", "Line Width"}));
  EXPECT_EQ(TabRows("Others"),
            (Labels{"Visualization", "Visibility", "Highlighted State", "Priority",
                    "Interactive Behavior", "Selectability", "Mobility", "Detectability"}));
}

TEST_F(InfoElementTypeDisplayTest, a_node_group_shows_every_row_of_its_four_tabs) {
  auto pumps = MakeType("Pumps", kVxNode, true);
  Show(pumps);
  // RowOf gives -1 for a label the selected tab does not have and an index from 0 otherwise, hence
  // the two forms of check.
  EXPECT_EQ(RowOf("Pattern Model"), -1);
  EXPECT_GE(RowOf("Symbol Name"), 0);
  EXPECT_EQ(TabRows("Effects"),
            (Labels{"Line Effects", "Line Color", "Line Style", "Line Width", "Fill Effects",
                    "Fill Color", "Fill Style", "Hatch Style", "Text Effects", "Text Alignment",
                    "Text Angle", "Text Color", "Text Font", "Text Size", "Separator",
                    "Inter Line Spacing"}));
  EXPECT_EQ(TabRows("Frame"),
            (Labels{"Visualization", "Frame Visibility", "Frame Line Effects", "Frame Line Color",
                    "Frame Line Style", "Frame Line Width", "Frame Fill Effects",
                    "Frame Fill Color", "Frame Fill Style", "Frame Hatch Style"}));
  EXPECT_EQ(TabRows("Others"),
            (Labels{"Symbol Geometry", "Scaling", "XScaling", "YScaling", "Symmetry", "Rotation",
                    "Visualization", "Visibility", "Highlighted State", "Priority",
                    "Interactive Behavior", "Selectability", "Mobility", "Resizability",
                    "Detectability"}));
  // Section rows are bold and left aligned, value labels right aligned.
  ui::HFlexGrid& grid = host->m_infHFGrid;
  // The grid reports font and alignment for its current cell, so row and column are set before
  // each read. Others is still selected: row 0 is the section "Symbol Geometry" and row 1 the
  // value row "Scaling", with the column staying at 0.
  grid.SetRow(0);
  grid.SetCol(0);
  EXPECT_TRUE(grid.CellFontBold());
  EXPECT_EQ(grid.CellAlignment(), 1);
  grid.SetRow(1);
  EXPECT_FALSE(grid.CellFontBold());
  EXPECT_EQ(grid.CellAlignment(), 7);
}

// Hiding a section label removes the rows beneath it as well: "Data" takes Data Source, Query and
// Identifier along. Hiding the label of a value row removes that row alone.
TEST_F(InfoElementTypeDisplayTest, hidden_sections_take_their_rows_with_them) {
  vxo->hiddenLabels = {"Data"};
  Show(MakeType("Pump", kVxNode, false));
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Type Name", "Parent Element Type", "Type",
                                 "Element Group", "Group Name", "Associated Feature Class/Table"}));
  // The assignment replaces the earlier list, so the Data section is back, and finding Query shows
  // it.
  vxo->hiddenLabels = {"Group Name"};
  Show(MakeType("Tap", kVxNode, false));
  EXPECT_EQ(RowOf("Group Name"), -1);
  EXPECT_GE(RowOf("Query"), 0);
}

// The tab needs a symbol that exists and has sub symbols. No name, an empty name, a name the
// project does not know and a symbol without sub symbols each leave the tab out.
TEST_F(InfoElementTypeDisplayTest, no_sub_symbols_tab_without_sub_symbols_to_show) {
  MakeSymbol("Plain", {});
  MakeSymbol("Valve", {"S1"});
  struct Case {
    const char* name;
    const char* symbol;  // null: no 1021
    bool tab;
  };
  const Case cases[] = {{"NoSymbol", nullptr, false},
                        {"EmptySymbol", "", false},
                        {"UnknownSymbol", "Unknown", false},
                        {"PlainSymbol", "Plain", false},
                        {"ValveSymbol", "Valve", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto type = MakeType(c.name, kVxNode, true);
    // Null leaves effect 1021 unset, which is a different case from setting it to an empty name.
    if (c.symbol) {
      ASSERT_EQ(S_OK, type->SetEffect(1021, com::Variant(c.symbol)));
    }
    Show(type);
    const Labels tabs = TabKeys();
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "Sub Symbols") != tabs.end(), c.tab);
  }
}

// The panel keeps the selected tab when the next type has it too and goes to General otherwise.
// Frame is lost on the way from a node group to a link group, while Others survives the way back.
TEST_F(InfoElementTypeDisplayTest, a_tab_the_next_type_lacks_falls_back_to_general) {
  Show(MakeType("Pumps", kVxNode, true));
  SelectTab("Frame");
  Show(MakeType("Links", kVxLink, true));
  EXPECT_EQ(SelectedTab(), "General");

  SelectTab("Others");
  Show(MakeType("Valves", kVxNode, true));
  EXPECT_EQ(SelectedTab(), "Others");
  // Proves the rows were rebuilt for the node group: the Others tab of the link group begins with
  // "Visualization" instead.
  EXPECT_EQ(RowLabels().front(), "Symbol Geometry");

  // A key that matches no tab falls back in the same way, and the rows of General are built with
  // it.
  panel->InitTab("Rules");
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(RowLabels().front(), "Definition");
}

// The grid shows effects set on the type itself. What its group or the project sets leaves the
// cell empty, so a reader can tell own values from inherited ones.
TEST_F(InfoElementTypeDisplayTest, values_show_what_the_type_carries_itself) {
  auto fittings = MakeType("Fittings", kVxNode, true);
  auto valves = MakeType("Valves", kVxNode, true, fittings.Get());
  com::ComPtr<IVxDataSource> main;
  ASSERT_EQ(S_OK, edit->CreateDataSource("Main", main.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, valves->SetDataSource(main.Get()));
  ASSERT_EQ(S_OK, valves->SetQuery("SELECT * FROM VALVES"));
  com::ComPtr<IVxFieldNameList> fields;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFieldNameList, &fields));
  // The names are joined by commas in the order they are added, which gives "A,B,C" in the
  // Identifier cell.
  for (const char* name : {"A", "B", "C"}) {
    com::ComPtr<IVxFieldName> field;
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFieldName, &field));
    ASSERT_EQ(S_OK, field->SetName(name));
    ASSERT_EQ(S_OK, fields->Add(field.Get()));
  }
  ASSERT_EQ(S_OK, valves->SetIdentifierFields(fields.Get()));
  LONG font = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &font));
  // Effect 1011 below stores the literal 2, so the new font must have got that number for Text
  // Font to read "Courier New".
  ASSERT_EQ(font, 2);
  // Some values are shown as they are and others become words: 255 stays "255" for Line Color,
  // while 2 becomes "Dashed" for Line Style, 0 becomes "Invisible" for Legend Visibility and 2040
  // becomes "Symmetry Vertical".
  ASSERT_EQ(S_OK, valves->SetEffect(1000, com::Variant(int32_t{255})));
  ASSERT_EQ(S_OK, valves->SetEffect(1001, com::Variant(int32_t{2})));
  // Text where a width would be expected reaches the cell unchanged, without an error.
  ASSERT_EQ(S_OK, valves->SetEffect(1002, com::Variant("abc")));
  ASSERT_EQ(S_OK, valves->SetEffect(1011, com::Variant(int16_t{2})));
  ASSERT_EQ(S_OK, valves->SetEffect(1185, com::Variant("Isolating")));
  ASSERT_EQ(S_OK, valves->SetEffect(1233, com::Variant(int32_t{0})));
  ASSERT_EQ(S_OK, valves->SetEffect(1019, com::Variant(int32_t{2040})));
  // Carried by the group and the project only: not the type's own.
  ASSERT_EQ(S_OK, fittings->SetEffect(1006, com::Variant(int32_t{7})));
  ASSERT_EQ(S_OK, fittings->SetEffect(1021, com::Variant("Valve")));
  ASSERT_EQ(S_OK, project->SetParameter(1009, com::Variant(int32_t{9})));

  Show(valves);
  EXPECT_EQ(Cell("Type Name"), "Valves");
  EXPECT_EQ(Cell("Parent Element Type"), "Fittings");
  EXPECT_EQ(Cell("Type"), "Node");
  EXPECT_EQ(Cell("Element Group"), "True");
  EXPECT_EQ(Cell("Group Name"), "Valves");
  EXPECT_EQ(Cell("Associated Feature Class/Table"), "");
  EXPECT_EQ(Cell("Data Source"), "Main");
  EXPECT_EQ(Cell("Query"), "SELECT * FROM VALVES");
  EXPECT_EQ(Cell("Identifier"), "A,B,C");
  EXPECT_EQ(Cell("Symbol Name"), "");
  EXPECT_EQ(Cell("Legend Visibility"), "Invisible");
  EXPECT_EQ(Cell("Legend Notes"), "Isolating");
  SelectTab("Effects");
  EXPECT_EQ(Cell("Line Color"), "255");
  EXPECT_EQ(Cell("Line Style"), "Dashed");
  EXPECT_EQ(Cell("Line Width"), "abc");
  EXPECT_EQ(Cell("Text Font"), "Courier New");
  EXPECT_EQ(Cell("Fill Color"), "");
  EXPECT_EQ(Cell("Text Color"), "");
  SelectTab("Others");
  EXPECT_EQ(Cell("Symmetry"), "Symmetry Vertical");
  EXPECT_EQ(Cell("Visibility"), "");

  // "Fittings" carries the symbol "Valve", yet the result is empty: SymbolName does not take the
  // name from the group.
  EXPECT_EQ(panel->SymbolName(), "");
  EXPECT_EQ(panel->FontNumber(), 2);
  // With the type's own font gone, FontNumber goes on to the project parameter and gives 1. Both
  // getters read the current state of the type, since no new Show comes between the changes and
  // the checks.
  EXPECT_EQ(S_OK, valves->RemoveEffect(1011));
  ASSERT_EQ(S_OK, project->SetParameter(1011, com::Variant(int16_t{1})));
  EXPECT_EQ(panel->FontNumber(), 1);
  EXPECT_EQ(S_OK, valves->SetEffect(1021, com::Variant("Gate")));
  EXPECT_EQ(panel->SymbolName(), "Gate");
}

TEST_F(InfoElementTypeDisplayTest, kinds_show_their_labels) {
  const std::pair<LONG, const char*> kinds[] = {{kVxNode, "Node"},
                                                {kVxLink, "Link"},
                                                {kVxDrawing, "Drawing"},
                                                {kVxNodeOnLink, "Node On Link"},
                                                {kVxSubLink, "Sub Link"}};
  // The label also serves as the type's name. No identifier fields are set, and the Identifier
  // cell is then empty.
  for (const auto& [kind, label] : kinds) {
    SCOPED_TRACE(label);
    Show(MakeType(label, kind, false));
    EXPECT_EQ(Cell("Type"), label);
    EXPECT_EQ(Cell("Element Group"), "False");
    EXPECT_EQ(Cell("Identifier"), "");
  }
}

// The All tab merges the value rows of the other grid tabs, drops the section headings and keeps
// each value with its label. A link group has no Frame tab, so no frame rows appear in this list.
TEST_F(InfoElementTypeDisplayTest,
       the_all_tab_lists_the_rows_of_four_tabs_sorted_without_sections) {
  auto links = MakeType("Links", kVxLink, true);
  ASSERT_EQ(S_OK, links->SetEffect(1000, com::Variant(int32_t{255})));
  ASSERT_EQ(S_OK, links->SetEffect(1173, com::Variant(int32_t{1})));
  Show(links);
  SelectTab("All");
  Labels expected = {"Type Name",
                     "Parent Element Type",
                     "Type",
                     "Element Group",
                     "Group Name",
                     "Associated Feature Class/Table",
                     "Data Source",
                     "Query",
                     "Identifier",
                     "Pattern Model",
                     "Legend Visibility",
                     "Legend Notes",
                     "Line Color",
                     "Line Style",
                     "Line Width",
                     "Visibility",
                     "Highlighted State",
                     "Priority",
                     "Selectability",
                     "Mobility",
                     "Detectability"};
  // The list above is written in tab order and sorted here by the plain comparison of strings, so
  // "Legend Notes" comes before "Legend Visibility" and "Type" before "Type Name".
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(RowLabels(), expected);
  EXPECT_EQ(Cell("Line Color"), "255");
  EXPECT_EQ(Cell("Selectability"), "Selectable");
  EXPECT_EQ(Cell("Type Name"), "Links");
  ui::HFlexGrid& grid = host->m_infHFGrid;
  // Without sections, row 0 is a value row, "Associated Feature Class/Table". It is left aligned
  // here, whereas value labels on the other tabs checked are right aligned.
  grid.SetRow(0);
  grid.SetCol(0);
  EXPECT_EQ(grid.CellAlignment(), 1);
}

// Both tabs fill a single column with names, without fixed columns or section rows. The delete
// button shows on Flag Models alone and goes away again on leaving it.
TEST_F(InfoElementTypeDisplayTest, sub_symbol_and_flag_model_tabs_list_names) {
  MakeSymbol("Valve", {"S1", "S2"});
  auto valves = MakeType("Valves", kVxNode, true);
  ASSERT_EQ(S_OK, valves->SetEffect(1021, com::Variant("Valve")));
  AddFlagModel(valves.Get(), "Open");
  AddFlagModel(valves.Get(), "Closed");
  Show(valves);
  EXPECT_FALSE(host->m_btnDelete.Visible());
  EXPECT_EQ(TabRows("Sub Symbols"), (Labels{"S1", "S2"}));
  EXPECT_EQ(host->m_infHFGrid.Cols(), 1);
  EXPECT_FALSE(host->m_btnDelete.Visible());
  EXPECT_EQ(TabRows("Flag Models"), (Labels{"Open", "Closed"}));
  EXPECT_EQ(host->m_infHFGrid.Cols(), 1);
  EXPECT_EQ(host->m_infHFGrid.FixedCols(), 0);
  EXPECT_TRUE(host->m_btnDelete.Visible());
  ui::HFlexGrid& grid = host->m_infHFGrid;
  // Names keep the order in which the models were added, so row 1 is "Closed".
  grid.SetRow(1);
  grid.SetCol(0);
  EXPECT_EQ(grid.CellAlignment(), 1);
  // Laying the grids out floated no editor or button.
  EXPECT_FALSE(host->m_infExtensionBtn.Visible());
  EXPECT_FALSE(host->m_infTxtBox.Visible());
  SelectTab("General");
  EXPECT_FALSE(host->m_btnDelete.Visible());
}

// One list row stands for each diagram type associated with the type shown. "West" has no
// association and "Child" only a parent that has one, so neither is listed.
TEST_F(InfoElementTypeDisplayTest, associated_diagram_types_are_listed_once_each) {
  auto pumps = MakeType("Pumps", kVxNode, true);
  auto other = MakeType("Other", kVxNode, false);
  auto north = MakeDiagramType("North");
  auto south = MakeDiagramType("South");
  MakeDiagramType("West");
  ASSERT_EQ(S_OK, north->Associate(pumps.Get()));
  ASSERT_EQ(S_OK, north->Associate(other.Get()));
  ASSERT_EQ(S_OK, south->Associate(pumps.Get()));
  com::ComPtr<IVxDiagramType> child;
  ASSERT_EQ(S_OK, edit->CreateDiagramType("Child", north.Get(), child.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(S_OK, north->CreateAttribute("Label", 0, attribute.ReleaseAndGetAddressOf()));
  Show(pumps);
  // The host keeps a running count, so it is read just before the tab is selected; showing the
  // list must add exactly one resize.
  const int resizes = host->resizes;
  SelectTab("Associated Diagram Types");

  const ui::ListView& list = host->m_infListView;
  EXPECT_TRUE(list.Visible());
  EXPECT_FALSE(host->m_infHFGrid.Visible());
  EXPECT_EQ(host->resizes, resizes + 1);
  ASSERT_EQ(list.Columns().Count(), 4);
  EXPECT_EQ(list.Columns().Item(1).Text(), "Name");
  EXPECT_EQ(list.Columns().Item(2).Text(), "Associated Element Types");
  EXPECT_EQ(list.Columns().Item(3).Text(), "Children");
  EXPECT_EQ(list.Columns().Item(4).Text(), "Attributes");
  ASSERT_EQ(list.Items().Count(), 2);
  // Items count from 1. Text fills the first column, so SubItems(1) belongs to column 2: "North"
  // has two element types, one child and one attribute.
  const ui::ListItem& first = list.Items().Item(1);
  EXPECT_EQ(first.Text(), "North");
  EXPECT_EQ(first.SmallIcon(), "DiagramType");
  EXPECT_FALSE(first.Selected());
  EXPECT_EQ(first.SubItems(1), "2");
  EXPECT_EQ(first.SubItems(2), "1");
  EXPECT_EQ(first.SubItems(3), "1");
  // No project editor is loaded, so no tree node to name.
  EXPECT_EQ(first.Tag(), "");
  EXPECT_EQ(list.Items().Item(2).Text(), "South");
  EXPECT_EQ(list.Items().Item(2).SubItems(1), "1");

  // A type without diagram types clears the items of the same list control, and the columns are
  // not added a second time.
  Show(MakeType("Lonely", kVxNode, false));
  SelectTab("Associated Diagram Types");
  EXPECT_EQ(list.Columns().Count(), 4);
  EXPECT_EQ(list.Items().Count(), 0);
}

// Without a list view, the tab ends before it resizes the host or touches the preview.
TEST_F(InfoElementTypeDisplayTest, a_host_without_list_view_ends_the_list_tab_at_once) {
  auto pumps = MakeType("Pumps", kVxNode, true);
  Show(pumps);
  // Puts something else into the preview, so that a redraw by the panel would replace "Marker" and
  // be noticed.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowFlagModel("Marker"));
  // The list view is taken away after Show, so that the first display runs normally and only the
  // selection of the tab meets null.
  host->CtrlManager()->SetListView(nullptr);
  const int resizes = host->resizes;
  SelectTab("Associated Diagram Types");
  EXPECT_EQ(host->resizes, resizes);
  EXPECT_EQ(Shown(), "FlagModel Marker");
}

// Selecting a tab displays the type again, so it redraws too. Two open diagrams give two calls for
// Show and two more for the All tab, four in all.
TEST_F(InfoElementTypeDisplayTest, each_display_with_the_preview_redraws_every_open_diagram_once) {
  auto fittings = MakeType("Fittings", kVxNode, true);
  auto tap = MakeType("Tap", kVxNode, false, fittings.Get());
  auto north = MakeDiagramType("North");
  for (const char* name : {"N1", "N2"}) {
    ASSERT_EQ(S_OK, edit->CreateDiagram(name, north.Get()));
    com::ComPtr<IVxDiagram> diagram;
    ASSERT_EQ(S_OK, edit->OpenDiagram(name, diagram.ReleaseAndGetAddressOf()));
  }
  // Drops the calls recorded while the diagrams were created and opened, so the counts below
  // belong to the panel alone.
  schematic::ClearRecordedCalls();
  Show(tap);
  EXPECT_EQ(Shown(), "ElementType Fittings");
  EXPECT_EQ(schematic::RecordedCalls(), (Labels{"IVxDiagram.Redraw 1", "IVxDiagram.Redraw 1"}));
  SelectTab("All");
  EXPECT_EQ(schematic::RecordedCalls().size(), 4u);

  schematic::ClearRecordedCalls();
  // No group means no preview, and then neither Show nor the tab change redraws a diagram.
  Show(MakeType("Orphan", kVxNode, false));
  SelectTab("All");
  EXPECT_TRUE(schematic::RecordedCalls().empty());
}

// An error while rows are read is reported once, with its own text, and the grid stays hidden
// instead of showing a partly filled tab.
TEST_F(InfoElementTypeDisplayTest, a_failing_display_leaves_the_grid_hidden) {
  auto pumps = MakeType("Pumps", kVxNode, true);
  Show(pumps);
  com::testing::FailCall("IVxObjectType.Query", E_FAIL, 1, 1, "The query is unreadable.");
  // The failure is set after Show has displayed General, so the test leaves that tab and returns
  // to have the query read again.
  SelectTab("Effects");
  SelectTab("General");
  EXPECT_FALSE(host->m_infHFGrid.Visible());
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt, "The query is unreadable.");
}

}  // namespace
}  // namespace designer
