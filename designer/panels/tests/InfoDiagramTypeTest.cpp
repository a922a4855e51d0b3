/*
 * Checks what the diagram type panel displays: its tabs, the rows of General, the grids of rules
 * and layout tasks, the list buttons and which rows can be edited. A test prepares a diagram type
 * in the project, hands it to Show together with the tab to open, and then reads the controls of
 * the host. Calling Display again on the panel repaints the same diagram type after a change.
 * IsRowEditable and UpdateListButtons are called through a peer object. Failures are injected by
 * call name or class identifier, and a creation failure is lifted again by setting its result to
 * S_OK.
 */
#include "panels/InfoDiagramType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "panels/testing/InfoDiagramTypePeer.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Components.h"
#include "schematic/Lists.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"
#include "testing/TestComponents.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace designer {
namespace {

using testing::InfoDiagramTypePeer;

using testing::InfoDiagramTypeTest;

// --- Tabs -----------------------------------------------------------------------------------

TEST_F(InfoDiagramTypeTest, tabs_follow_the_policy_in_their_fixed_order) {
  Show(feeders);
  EXPECT_EQ(TabKeys(), (std::vector<std::string>{"General", "Rules", "Associated Element Types",
                                                 "Layout Task"}));
  EXPECT_EQ(SelectedKey(), "General");

  // With no label hidden, the tab All appears. It takes its fixed place between Rules and
  // Associated Element Types and is not added at the end.
  vxo->hiddenLabels.clear();
  Show(feeders);
  EXPECT_EQ(TabKeys(), (std::vector<std::string>{"General", "Rules", "All",
                                                 "Associated Element Types", "Layout Task"}));
}

TEST_F(InfoDiagramTypeTest, the_open_tab_stays_open_and_another_panels_tab_selects_general) {
  Show(feeders, "Layout Task");
  EXPECT_EQ(SelectedKey(), "Layout Task");
  EXPECT_EQ(Grid().TextMatrix(0, 1), "Name");

  // Effects is not among the tabs of this panel. General is then selected and filled without any
  // message, as happens when the user comes from a panel with other tabs.
  Show(feeders, "Effects");
  EXPECT_EQ(SelectedKey(), "General");
  EXPECT_EQ(Value("Type Name"), "Feeders");
  EXPECT_TRUE(Grid().Visible());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoDiagramTypeTest, without_a_diagram_type_the_pane_is_hidden_and_not_laid_out) {
  Show(feeders, "Rules");
  // Makes sure that the button was visible, so that finding it hidden later says something about
  // the panel.
  ASSERT_TRUE(host->m_btnAdd.Visible());
  // These controls are switched on by hand, because the panel has to hide them whether or not it
  // showed them itself.
  host->m_infTxtBox.SetVisible(true);
  host->m_infPreview.SetVisible(true);
  host->m_infFramePreview.SetVisible(true);

  Show(nullptr);
  EXPECT_TRUE(TabKeys().empty());
  // Counted after Show, so that only the Display call on the next line is measured.
  const int resizes = host->resizes;
  panel->Display();
  EXPECT_EQ(host->resizes, resizes);
  for (const ui::Control* control : std::vector<const ui::Control*>{
           &host->m_infTxtBox, &host->m_infPreview, &host->m_infFramePreview, &host->m_btnAdd,
           &host->m_btnDelete, &host->m_btnUp, &host->m_btnDown}) {
    EXPECT_FALSE(control->Visible()) << control->Name();
  }
  EXPECT_TRUE(Boxes().empty());
}

// --- General tab ----------------------------------------------------------------------------

TEST_F(InfoDiagramTypeTest, a_bare_root_diagram_type_shows_every_row_with_empty_values) {
  // Taken before Show, which must lay out the pane exactly once.
  const int resizes = host->resizes;
  Show(feeders);
  std::vector<std::string> labels;
  // General, Data and Representation take up rows of their own, and this tab has no heading row of
  // column names. Row numbers shift accordingly, which is why other tests look rows up by their
  // label.
  for (int32_t row = 0; row < Grid().Rows(); ++row) labels.push_back(Grid().TextMatrix(row, 0));
  EXPECT_EQ(labels, (std::vector<std::string>{"General", "Type Name", "Parent Diagram Type",
                                              "Schematic Builder", "Data", "Data Source", "Query",
                                              "Identifier", "Representation", "Layout Task"}));
  EXPECT_EQ(Value("Type Name"), "Feeders");
  for (const char* label : {"Parent Diagram Type", "Schematic Builder", "Data Source", "Query",
                            "Identifier", "Layout Task"}) {
    EXPECT_EQ(Value(label), "") << label;
  }
  EXPECT_EQ(Grid().Col(), 1);
  EXPECT_TRUE(Grid().Visible());
  EXPECT_TRUE(host->m_infTabStrip.Visible());
  EXPECT_EQ(host->resizes, resizes + 1);
  // Laying the rows out floats no editor.
  EXPECT_FALSE(host->m_infCombo.Visible());
  EXPECT_FALSE(host->m_infExtensionBtn.Visible());
}

// The parent is given as the second argument of NewDiagramType. The identifier fields appear in
// the order they were added, joined by commas without spaces, so A, B and C give A,B,C.
TEST_F(InfoDiagramTypeTest, a_child_shows_its_parent_data_source_query_and_identifier_fields) {
  auto mains = NewDiagramType("Mains", feeders.Get());
  com::ComPtr<IVxDataSource> dataSource;
  ASSERT_EQ(project.As<IVxProjectEdit>()->CreateDataSource("Network",
                                                           dataSource.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(mains->SetDataSource(dataSource.Get()), S_OK);
  ASSERT_EQ(mains->SetQuery("SELECT * FROM Mains"), S_OK);
  com::ComPtr<IVxFieldNameList> fields;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &fields), S_OK);
  for (const char* name : {"A", "B", "C"}) {
    com::ComPtr<IVxFieldName> field;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
    ASSERT_EQ(field->SetName(name), S_OK);
    ASSERT_EQ(fields->Add(field.Get()), S_OK);
  }
  ASSERT_EQ(mains->SetIdentifierFields(fields.Get()), S_OK);

  Show(mains);
  EXPECT_EQ(Value("Type Name"), "Mains");
  EXPECT_EQ(Value("Parent Diagram Type"), "Feeders");
  EXPECT_EQ(Value("Data Source"), "Network");
  EXPECT_EQ(Value("Query"), "SELECT * FROM Mains");
  EXPECT_EQ(Value("Identifier"), "A,B,C");
}

TEST_F(InfoDiagramTypeTest, builder_and_layout_task_show_the_names_of_the_created_components) {
  const std::string builder = com::GuidToString(schematic::kClsidStandardBuilder);
  const std::string algorithm = com::GuidToString(schematic::kClsidHierarchicalLayout);
  UseBuilder(feeders.Get(), builder);
  StoreClsid(feeders.Get(), algorithm, PlexisUtil::SetAlgorithmCLSID);
  // The expected names are read from newly created components, so the test holds whatever these
  // components call themselves.
  com::ComPtr<IVxBuilder> expectedBuilder;
  ASSERT_EQ(com::CreateObject(schematic::kClsidStandardBuilder, &expectedBuilder), S_OK);
  com::Bstr builderName;
  ASSERT_EQ(expectedBuilder->Name(&builderName), S_OK);
  com::ComPtr<IVxLayoutAlgorithm> expectedAlgorithm;
  ASSERT_EQ(com::CreateObject(schematic::kClsidHierarchicalLayout, &expectedAlgorithm), S_OK);
  com::Bstr algorithmName;
  ASSERT_EQ(expectedAlgorithm->Name(&algorithmName), S_OK);

  Show(feeders);
  EXPECT_EQ(Value("Schematic Builder"), builderName.str());
  EXPECT_EQ(Value("Layout Task"), algorithmName.str());

  // A class that fails to create, or a component of another kind, leaves its cell empty.
  com::testing::FailCreation(schematic::kClsidStandardBuilder, E_FAIL);
  // Stores the identifier of a builder as the layout task. The component is not a layout
  // algorithm, so the cell has to stay empty without an error.
  StoreClsid(feeders.Get(), PlexisUtil::kGeometricNetworkBuilder, PlexisUtil::SetAlgorithmCLSID);
  panel->Display();
  EXPECT_EQ(Value("Schematic Builder"), "");
  EXPECT_EQ(Value("Layout Task"), "");
  EXPECT_TRUE(Boxes().empty());
  // Setting the result to S_OK lifts the injected failure, so that the standard builder can be
  // created again after this test.
  com::testing::FailCreation(schematic::kClsidStandardBuilder, S_OK);
}

// Locking depends on the exact spelling of the stored identifier: the same builder in lower case
// leaves the data rows editable. It also applies on the General tab only, as the rule grid case
// shows with the geometric builder.
TEST_F(InfoDiagramTypeTest, the_two_builders_that_set_up_their_data_keep_it_read_only) {
  const std::string network = PlexisUtil::kNetworkDatasetBuilder;
  const std::string geometric = PlexisUtil::kGeometricNetworkBuilder;
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const struct {
    const char* name;
    std::string builder;  // "": none stored
    const char* tab;
    bool editable;
  } cases[] = {
      {"network dataset builder", network, "General", false},
      {"geometric network builder", geometric, "General", false},
      {"lower case", lower(network), "General", true},
      {"standard builder", PlexisUtil::kStandardBuilder, "General", true},
      {"no builder", "", "General", true},
      {"rule grid", geometric, "Rules", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name of the case also names the diagram type, so each case starts from a new one and no
    // two cases may share a name.
    auto diagramType = NewDiagramType(c.name);
    if (!c.builder.empty()) UseBuilder(diagramType.Get(), c.builder);
    Show(diagramType, c.tab);
    InfoDiagramTypePeer peer(*panel);
    for (const char* label : {"Data Source", "Query", "Identifier"}) {
      EXPECT_EQ(peer.IsRowEditable(label), c.editable) << label;
    }
    EXPECT_TRUE(peer.IsRowEditable("Type Name"));
  }
  // The last case left Query editable, so the refusal here comes from the project's flag alone.
  vxo->editable = false;
  EXPECT_FALSE(InfoDiagramTypePeer(*panel).IsRowEditable("Query"));
}

// The refusal shows as a null control. The same row of a diagram type without a builder gets the
// combo box, which proves that the builder makes the difference and not the row.
TEST_F(InfoDiagramTypeTest, a_read_only_row_gets_no_editor) {
  UseBuilder(feeders.Get(), PlexisUtil::kGeometricNetworkBuilder);
  Show(feeders);
  EXPECT_EQ(panel->SetEdtControl(host->CtrlManager()->GetRow("Data Source")), nullptr);

  auto other = NewDiagramType("Other");
  Show(other);
  EXPECT_EQ(panel->SetEdtControl(host->CtrlManager()->GetRow("Data Source")), &host->m_infCombo);
}

TEST_F(InfoDiagramTypeTest, a_failure_while_displaying_shows_one_box_and_leaves_the_grid_hidden) {
  // Shown once without a failure, so that the grid is visible at first and must be hidden by the
  // failing Display.
  Show(feeders);
  com::testing::FailCall("IVxObjectType.Name", E_FAIL, 1, 1, "Name refused");
  panel->Display();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "InfoDiagramType.Display");
  EXPECT_EQ(Boxes()[0].prompt, "Name refused");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_FALSE(Grid().Visible());
}

// --- Rules tab ------------------------------------------------------------------------------

using InfoDiagramTypeRulesTest = InfoDiagramTypeTest;

TEST_F(InfoDiagramTypeRulesTest, no_rules_give_the_header_row_alone) {
  Show(feeders, "Rules");
  EXPECT_EQ(Grid().Rows(), 1);
  EXPECT_EQ(Grid().Cols(), 4);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"Number", "Name", "Description", "Active"}));
  EXPECT_TRUE(Grid().Visible());
}

// Showing the list hands each rule object its stored settings and the diagram class before its
// description is read; otherwise the texts could not name Pump and Tap. The second rule has no
// rule object, so only its number and active flag are filled in.
TEST_F(InfoDiagramTypeRulesTest, rules_get_their_settings_and_diagram_class_before_being_shown) {
  auto diagramClass = StoreDiagramClass();
  auto pumps = AddRule("Pump");
  auto bare = AddRule("Valve", false);
  auto taps = AddRule("Tap");
  taps->SetIsActive(false);
  // Zeroed after the setup, so only writes made by Show are counted. Counting them also catches a
  // flag that is set and then put back, which the final value would not reveal.
  vxo->modifiedWrites = 0;

  Show(feeders, "Rules");
  ASSERT_EQ(Grid().Rows(), 4);
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"1", "Node Reduction",
                                                  "Reduces the nodes of 'Pump'", "True"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"2", "", "", "True"}));
  EXPECT_EQ(GridRow(3), (std::vector<std::string>{"3", "Node Reduction",
                                                  "Reduces the nodes of 'Tap'", "False"}));
  com::ComPtr<IUnknown> applied;
  ASSERT_EQ(pumps->SchematicRule()->DiagramClass(applied.ReleaseAndGetAddressOf()), S_OK);
  // Two interface pointers to one COM object may differ in value, so identity is compared rather
  // than the pointers.
  EXPECT_TRUE(com::IsSameObject(applied.Get(), static_cast<IVxValueObject*>(diagramClass.Get())));
  // Showing the rules changes the project in memory only.
  EXPECT_EQ(vxo->modifiedWrites, 0);
  EXPECT_FALSE(vxo->modified);
}

// Pump is stored as the element type just as in the test before, but without a diagram class the
// settings never reach the rule object. Its description therefore reads as if no type had been
// chosen.
TEST_F(InfoDiagramTypeRulesTest, without_a_diagram_class_no_settings_are_applied) {
  auto pumps = AddRule("Pump");
  Show(feeders, "Rules");
  EXPECT_EQ(Grid().TextMatrix(1, 2), "Reduces no element type yet");
  com::ComPtr<IUnknown> applied;
  ASSERT_TRUE(SUCCEEDED(pumps->SchematicRule()->DiagramClass(applied.ReleaseAndGetAddressOf())));
  EXPECT_FALSE(applied);
}

TEST_F(InfoDiagramTypeRulesTest, the_header_row_and_number_column_are_bold_and_cells_left_aligned) {
  AddRule("Pump");
  AddRule("Tap");
  Show(feeders, "Rules");
  for (int32_t row = 0; row < Grid().Rows(); ++row) {
    for (int32_t col = 0; col < Grid().Cols(); ++col) {
      // The cell properties of the grid refer to its current cell, so row and column have to be
      // set before each reading.
      Grid().SetRow(row);
      Grid().SetCol(col);
      // Cells of the first row or the first column are bold: (0,2) and (2,0) are, (1,1) is not.
      EXPECT_EQ(Grid().CellFontBold(), row == 0 || col == 0) << row << "," << col;
      EXPECT_EQ(Grid().CellAlignment(), ui::flexAlignLeftCenter) << row << "," << col;
    }
  }
}

// --- Layout Task tab ------------------------------------------------------------------------

TEST_F(InfoDiagramTypeTest, layout_tasks_show_their_name_and_flags) {
  auto tasks = PlexisUtil::GetAlgos(feeders.Get());
  ASSERT_TRUE(tasks);
  LONG count = 0;
  ASSERT_EQ(tasks->Count(&count), S_OK);
  // The test fills the first two tasks only. More tasks would do no harm, since the number of rows
  // is compared with the real count.
  ASSERT_GE(count, 2);
  // Enabled is 2 in the second entry to show that a value other than 0 or 1 still reads as True; 0
  // reads as False.
  const struct {
    com::Variant enabled;
    com::Variant overridable;
    const char* shownEnabled;
    const char* shownOverridable;
  } flags[] = {
      {com::Variant(int16_t{1}), com::Variant(int16_t{0}), "True", "False"},
      {com::Variant(int16_t{2}), com::Variant(int16_t{1}), "True", "True"},
  };
  for (LONG position = 1; position <= 2; ++position) {
    com::Variant item;
    ASSERT_EQ(tasks->Item(com::Variant(int32_t{position}), &item), S_OK);
    // The entry's settings are changed in place, so the list shown below picks the values up
    // without being stored again.
    auto settings = EntryFrom<BuilderAlgoProxy>(item)->PropertySet();
    settings->SetValue("AlgoName", com::Variant("Task " + std::to_string(position)));
    // Positions start at 1 and the array at 0, hence the subtraction.
    settings->SetValue("Enabled", flags[position - 1].enabled);
    settings->SetValue("Overridable", flags[position - 1].overridable);
  }

  Show(feeders, "Layout Task");
  ASSERT_EQ(Grid().Rows(), count + 1);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"Number", "Name", "Enabled", "Overridable"}));
  for (int32_t row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(GridRow(row), (std::vector<std::string>{
                                std::to_string(row), "Task " + std::to_string(row),
                                flags[row - 1].shownEnabled, flags[row - 1].shownOverridable}));
  }
}

// --- List buttons ---------------------------------------------------------------------------

TEST_F(InfoDiagramTypeRulesTest, list_buttons_follow_the_tab_and_the_selected_row) {
  for (const char* type : {"A", "B", "C"}) AddRule(type);
  auto tasks = PlexisUtil::GetAlgos(feeders.Get());
  LONG taskCount = 0;
  ASSERT_EQ(tasks->Count(&taskCount), S_OK);
  // Must be exactly two, because the cases below treat row 2 as the last layout task.
  ASSERT_EQ(taskCount, 2);

  struct Expected {
    bool addShown, addEnabled, deleteShown, deleteEnabled, upEnabled, downEnabled;
  };
  // Row 0 is the heading and stands for no selected item. Up needs an item above and Down one
  // below: of three rules, row 1 can only go down, row 2 both ways and row 3 only up. Layout tasks
  // can be moved but not added or deleted, so those two buttons are not shown on their tab.
  const struct {
    const char* tab;
    int32_t selected;
    Expected expected;
  } cases[] = {
      {"Rules", 0, {true, true, true, false, false, false}},
      {"Rules", 1, {true, true, true, true, false, true}},
      {"Rules", 2, {true, true, true, true, true, true}},
      {"Rules", 3, {true, true, true, true, true, false}},
      {"Layout Task", 0, {false, false, false, false, false, false}},
      {"Layout Task", 1, {false, false, false, false, false, true}},
      {"Layout Task", 2, {false, false, false, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " row " + std::to_string(c.selected));
    Show(feeders, c.tab);
    Grid().SetRowSel(c.selected);
    // The row was selected from code, so the test updates the buttons itself instead of relying on
    // a click.
    InfoDiagramTypePeer(*panel).UpdateListButtons();
    EXPECT_EQ(host->m_btnAdd.Visible(), c.expected.addShown);
    EXPECT_EQ(host->m_btnDelete.Visible(), c.expected.deleteShown);
    // The enabled state is compared only for a visible button; a hidden one may have either state.
    if (c.expected.addShown) {
      EXPECT_EQ(host->m_btnAdd.Enabled(), c.expected.addEnabled);
    }
    if (c.expected.deleteShown) {
      EXPECT_EQ(host->m_btnDelete.Enabled(), c.expected.deleteEnabled);
    }
    EXPECT_TRUE(host->m_btnUp.Visible());
    EXPECT_TRUE(host->m_btnDown.Visible());
    EXPECT_EQ(host->m_btnUp.Enabled(), c.expected.upEnabled);
    EXPECT_EQ(host->m_btnDown.Enabled(), c.expected.downEnabled);
  }
  Show(feeders, "Rules");
  EXPECT_EQ(host->m_btnAdd.Caption(), "Add Rule");
  EXPECT_EQ(host->m_btnDelete.Caption(), "Delete Rule");
  EXPECT_EQ(host->m_btnUp.ToolTipText(), "Move selected item up");
  EXPECT_EQ(host->m_btnDown.ToolTipText(), "Move selected item down");

  // These tabs have no list that can be reordered, so all four buttons must disappear even though
  // the Rules tab has just shown them.
  for (const char* tab : {"General", "Associated Element Types"}) {
    SCOPED_TRACE(tab);
    Show(feeders, tab);
    for (const ui::CommandButton* button :
         {&host->m_btnAdd, &host->m_btnDelete, &host->m_btnUp, &host->m_btnDown}) {
      EXPECT_FALSE(button->Visible()) << button->Name();
    }
  }
}

TEST_F(InfoDiagramTypeRulesTest, add_is_enabled_only_when_the_builder_accepts_a_rule_type) {
  // The rule types on offer depend on the builder, so one has to be stored before the tab is
  // shown.
  UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
  Show(feeders, "Rules");
  EXPECT_TRUE(host->m_btnAdd.Enabled());
  // The builder's settings were written back while the rule types were reloaded.
  com::Variant stored;
  // Nothing in this test stored any builder settings, so finding a value under this key means that
  // showing the tab put it there.
  EXPECT_EQ(feeders.As<IVxUserDataValues>()->GetValue(
                schematic::UserDataKey(PlexisUtil::kBuilderPropertySet).Get(), &stored),
            S_OK);

  // The rule type can no longer be created, so none is left for the builder to accept, and
  // repainting must turn the button off.
  com::testing::FailCreation(schematic::kClsidNodeReductionRule, E_FAIL);
  panel->Display();
  EXPECT_FALSE(host->m_btnAdd.Enabled());
  // Lifts the injected failure, so that the rule can be created again after this test.
  com::testing::FailCreation(schematic::kClsidNodeReductionRule, S_OK);
}

}  // namespace
}  // namespace designer
