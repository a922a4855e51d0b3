/*
 * Checks which editor, list entries and extension button the diagram type panel puts on a cell of
 * its General, Rules and Layout Task tabs. The fixture registers one builder and four algorithms
 * that differ in how far their parameters can be edited, and the tests store those class ids on
 * diagram types or layout tasks. A case then shows the diagram type, enters a cell and reads the
 * host's shared combo box and buttons. Because these controls are shared, a test sets their state
 * beforehand where a leftover from the previous cell could hide a mistake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "testing/TestComponents.h"
#include "ui/CommandButton.h"

namespace designer {
namespace {

using testing::InfoDiagramTypeTest;
using Entries = std::vector<std::string>;

constexpr const char* kSpaced = "{A1000000-0000-4000-8000-000000000011}";
constexpr const char* kUnedited = "{A1000000-0000-4000-8000-000000000012}";
constexpr const char* kPlain = "{A1000000-0000-4000-8000-000000000013}";
constexpr const char* kBare = "{A1000000-0000-4000-8000-000000000014}";
// Never passed to RegisterAlgorithms, so no algorithm can be created from it.
constexpr const char* kUnregistered = "{A1000000-0000-4000-8000-0000000000FF}";

class InfoDiagramTypeEditorsTest : public InfoDiagramTypeTest {
 protected:
  using Parameters = std::vector<std::pair<std::string, com::Variant>>;

  void SetUp() override {
    // The base fixture comes first and TearDown runs in the reverse order, so the registrations
    // live entirely within the base fixture's set-up state.
    InfoDiagramTypeTest::SetUp();
    testing::RegisterLowerCaseBuilder();
    // One algorithm of each kind: parameters the editor edits, a parameter list it will not
    // edit, no parameter list, no parameters at all.
    testing::RegisterAlgorithms({
        {kSpaced, "Spaced", true, true, Parameters{{"Spacing", com::Variant(30.0)}}},
        {kUnedited, "Unedited", true, true, Parameters{}},
        {kPlain, "Plain", true, true, std::nullopt},
        {kBare, "Bare", true, false, std::nullopt},
    });
  }
  void TearDown() override {
    testing::RevokeAlgorithms();
    testing::RevokeLowerCaseBuilder();
    InfoDiagramTypeTest::TearDown();
  }
  // Turns a missing editor into the text "none", so the tables can state editor and no editor in
  // one column.
  std::string Shown(ui::Control* editor) { return editor ? editor->Name() : "none"; }
  // The row of the layout task list showing that name.
  int32_t TaskRow(const std::string& name) {
    // Starts at 1 because row 0 is the header. The row is looked up by name, so the cases do not
    // depend on the order of the tasks.
    for (int32_t row = 1; row < Grid().Rows(); ++row)
      if (Grid().TextMatrix(row, 1) == name) return row;
    // A fatal check cannot be used in a function that returns a value, so the failure is recorded
    // and the header row is returned.
    ADD_FAILURE() << "no task " << name;
    return 0;
  }
};

TEST_F(InfoDiagramTypeEditorsTest, general_rows_get_their_lists_and_buttons) {
  com::ComPtr<IVxDataSource> network;
  // Created before the diagram type is shown, so the data source list holds "Network" beside its
  // blank entry.
  ASSERT_EQ(
      project.As<IVxProjectEdit>()->CreateDataSource("Network", network.ReleaseAndGetAddressOf()),
      S_OK);
  const struct {
    const char* label;
    const char* editor;
    bool buttonShown;
    const char* toolTip;
    // Without a value the list is not checked, as for rows that have no list.
    std::optional<Entries> entries;
  } cases[] = {
      {"Type Name", "none", false, "", std::nullopt},
      {"Parent Diagram Type", "none", false, "", std::nullopt},
      {"Schematic Builder", "m_infCombo", true, "Schematic Builder Properties",
       Entries{"Geometric Network Builder", "Lower Case Builder", "Network Dataset Builder",
               "Query Builder", "Standard Builder"}},
      {"Data Source", "m_infCombo", true, "New Data Source", Entries{"", "Network"}},
      {"Query", "none", true, "Query Editor", std::nullopt},
      {"Identifier", "none", true, "Identifier Editor", std::nullopt},
      {"Layout Task", "m_infCombo", false, "",
       Entries{"", "Bare", "Geographic", "Hierarchical", "Plain", "Spaced", "Tree", "Unedited"}},
  };
  Show(feeders);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int32_t row = host->CtrlManager()->GetRow(c.label);
    // Stops the test when the label has no row, since the following calls would otherwise enter a
    // negative row.
    ASSERT_GE(row, 0);
    EXPECT_EQ(Shown(Enter(row)), c.editor);
    EXPECT_EQ(host->m_infExtensionBtn.Visible(), c.buttonShown);
    if (c.buttonShown) {
      EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), c.toolTip);
    }
    if (c.entries) {
      EXPECT_EQ(ListEntries(), *c.entries);
    }
    // Asking the panel directly must name the same control that entering the cell brought up.
    EXPECT_EQ(Shown(panel->GetEdtControl(row)), c.editor);
    // The General tab leaves the list buttons alone.
    EXPECT_FALSE(host->m_btnUp.Visible());
  }

  // Each builder entry's item data names its own builder after sorting.
  Enter(host->CtrlManager()->GetRow("Schematic Builder"));
  // Sorting moves the texts, so the builder's index has to move along with its entry. Entry 0
  // reads "Geometric Network Builder", for example, and its item data must still lead to the
  // builder of that name.
  for (int32_t i = 0; i < host->m_infCombo.ListCount(); ++i) {
    auto builder = PlexisUtil::GetBuilderByIndex(host->m_infCombo.ItemData(i));
    ASSERT_TRUE(builder);
    com::Bstr name;
    ASSERT_EQ(builder->Name(&name), S_OK);
    EXPECT_EQ(name.str(), host->m_infCombo.List(i));
  }

  // The two builders that set up their data leave those rows without editor or button.
  for (const char* builder :
       {PlexisUtil::kGeometricNetworkBuilder, PlexisUtil::kNetworkDatasetBuilder}) {
    // The builder is changed first and the type shown again, so that the panel works from the new
    // builder.
    UseBuilder(feeders.Get(), builder);
    Show(feeders);
    for (const char* label : {"Data Source", "Query", "Identifier"}) {
      SCOPED_TRACE(std::string(builder) + " " + label);
      EXPECT_EQ(Enter(host->CtrlManager()->GetRow(label)), nullptr);
      EXPECT_FALSE(host->m_infExtensionBtn.Visible());
      EXPECT_FALSE(host->m_infCombo.Visible());
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoDiagramTypeEditorsTest, the_default_layout_task_button_needs_editable_parameters) {
  const struct {
    // Class id stored as the default algorithm. Of the six cases, just the one with a parameter
    // the editor accepts gets the button.
    const char* stored;  // nullptr: none
    bool buttonShown;
  } cases[] = {
      {nullptr, false}, {kSpaced, true}, {kUnedited, false},
      {kPlain, false},  {kBare, false},  {kUnregistered, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    // The class id goes into the name, so each case works on a diagram type of its own with
    // nothing stored by an earlier case.
    auto diagramType = NewDiagramType(std::string("Type ") + (c.stored ? c.stored : "none"));
    if (c.stored) StoreClsid(diagramType.Get(), c.stored, PlexisUtil::SetAlgorithmCLSID);
    Show(diagramType);
    // The button is switched on beforehand, so finding it hidden proves that the panel hid it.
    host->m_infExtensionBtn.SetVisible(true);
    // The list is offered in every case, even for a class id that is not registered; the stored
    // algorithm decides about the button alone.
    EXPECT_EQ(Enter(host->CtrlManager()->GetRow("Layout Task")), &host->m_infCombo);
    EXPECT_EQ(host->m_infExtensionBtn.Visible(), c.buttonShown);
    // On this row the panel changes the button's visibility but leaves its tool tip as it was.
    EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), "kept");
    EXPECT_EQ(ListEntries().front(), "");
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoDiagramTypeEditorsTest, list_editors_by_tab_row_and_column) {
  UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
  AddRule("Pump");
  AddRule("Valve", false);  // without rule object: no name
  // Tasks whose class is gone, or is no algorithm with parameters.
  auto tasks = PlexisUtil::GetAlgos(feeders.Get());
  // The model's own two tasks stand for them.
  const struct {
    const char* was;
    const char* name;
    const char* clsid;
  } replaced[] = {{"Hierarchical", "Gone", kUnregistered}, {"Tree", "Bare", kBare}};
  LONG count = 0;
  ASSERT_EQ(tasks->Count(&count), S_OK);
  // The collection counts from one, so the loop includes count itself.
  for (LONG position = 1; position <= count; ++position) {
    com::Variant item;
    ASSERT_EQ(tasks->Item(com::Variant(int32_t{position}), &item), S_OK);
    auto task = EntryFrom<BuilderAlgoProxy>(item);
    com::Variant name;
    ASSERT_EQ(task->PropertySet()->GetValue("AlgoName", &name), S_OK);
    for (const auto& r : replaced) {
      if (com::ToText(name) != r.was) continue;
      ASSERT_EQ(task->PropertySet()->SetValue("AlgoName", com::Variant(r.name)), S_OK);
      task->SetAlgoCLSID(r.clsid);
    }
  }

  const Entries booleans{"False", "True"};
  // In the Rules tab, column 1 offers the rule types even for rule 2, but "Edit" needs a rule
  // object. In the Layout Task tab, column 2 takes a boolean for the tasks tried here, while
  // column 3 needs an algorithm with a parameter list: "Spaced" and "Unedited" have one, "Plain",
  // "Bare" and "Gone" do not. "Edit" further needs parameters the editor accepts, which leaves
  // "Spaced".
  const struct {
    const char* tab;
    const char* row;  // rule number, or layout task name; "0" the header
    int32_t col;
    const char* editor;
    const char* button;  // the shown extension button's tool tip, "" when hidden
    std::optional<Entries> entries;
  } cases[] = {
      {"Rules", "0", 1, "none", "", std::nullopt},
      {"Rules", "1", 1, "m_infCombo", "Edit", std::nullopt},
      {"Rules", "2", 1, "m_infCombo", "", std::nullopt},
      {"Rules", "1", 3, "m_infCombo", "", booleans},
      {"Rules", "1", 0, "none", "Edit", std::nullopt},
      {"Rules", "1", 2, "none", "Edit", std::nullopt},
      {"Rules", "2", 2, "none", "", std::nullopt},
      {"Layout Task", "0", 3, "none", "", std::nullopt},
      {"Layout Task", "Spaced", 0, "none", "", std::nullopt},
      {"Layout Task", "Spaced", 1, "none", "Edit", std::nullopt},
      {"Layout Task", "Spaced", 2, "m_infCombo", "", booleans},
      {"Layout Task", "Spaced", 3, "m_infCombo", "Edit", booleans},
      {"Layout Task", "Unedited", 1, "none", "", std::nullopt},
      {"Layout Task", "Unedited", 3, "m_infCombo", "", booleans},
      {"Layout Task", "Plain", 1, "none", "", std::nullopt},
      {"Layout Task", "Plain", 3, "none", "", std::nullopt},
      {"Layout Task", "Plain", 2, "m_infCombo", "", booleans},
      {"Layout Task", "Bare", 3, "none", "", std::nullopt},
      {"Layout Task", "Gone", 1, "none", "", std::nullopt},
      {"Layout Task", "Gone", 3, "none", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.row + " col " + std::to_string(c.col));
    Show(feeders, c.tab);
    // Rules and headers are given as numbers, tasks by name. TaskRow reads the grid, so the tab
    // must be shown before this line.
    const int32_t row = std::string(c.tab) == "Rules" || std::string(c.row) == "0"
                            ? std::stoi(c.row)
                            : TaskRow(c.row);
    // Hidden before entering, so that seeing it afterwards proves that this cell brought it back,
    // header cells included.
    host->m_btnUp.SetVisible(false);
    EXPECT_EQ(Shown(Enter(row, c.col)), c.editor);
    const bool buttonShown = *c.button != '\0';
    EXPECT_EQ(host->m_infExtensionBtn.Visible(), buttonShown);
    if (buttonShown) {
      EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), c.button);
    }
    if (c.entries) {
      EXPECT_EQ(ListEntries(), *c.entries);
    }
    // The list buttons follow every cell of the lists.
    EXPECT_TRUE(host->m_btnUp.Visible());
  }

  // The rule types the builder accepts, sorted.
  Show(feeders, "Rules");
  Enter(1, 1);
  const Entries types = ListEntries();
  // An empty list would pass the sorting check, so it is ruled out first.
  EXPECT_FALSE(types.empty());
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
  EXPECT_NE(std::find(types.begin(), types.end(), "Node Reduction"), types.end());
  // Row 0 is the header and has no editor, while row 1 gives the combo box also when the panel is
  // asked directly.
  EXPECT_EQ(panel->GetEdtControl(0), nullptr);
  EXPECT_EQ(panel->GetEdtControl(1), &host->m_infCombo);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer
