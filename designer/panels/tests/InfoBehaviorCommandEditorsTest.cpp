// The row editors of the General rows and of each command's own rows, with the lists they
// offer from the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "grid/VexloUtils.h"
#include "grid/testing/TestHosts.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace {

using CommandEditorEntries = std::vector<std::string>;

class InfoBehaviorCommandEditorsTest : public BehaviorPanelTest {
 protected:
  // The base SetUp runs first, as the helpers below use objects inherited from it, such as edit,
  // host and panel.
  void SetUp() override {
    BehaviorPanelTest::SetUp();
    // The project editor loads the value lists' labels before it shows a panel.
    VexloUtils::LoadEffectValueLabels();
  }
  // In these tests, group types made with kind 2006 turn up in the rows of CommandDigitNode and
  // those with kind 2004 in the rows of the link commands. A type made with group set to false is
  // offered in neither. A failed creation is reported but does not stop the test.
  com::ComPtr<IVxElementType> MakeType(const char* name, LONG kind, bool group) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(S_OK,
              edit->CreateElementType(name, kind, nullptr, group ? VARIANT_TRUE : VARIANT_FALSE,
                                      made.ReleaseAndGetAddressOf()));
    return made;
  }
  com::ComPtr<IVxDiagramType> MakeDiagramType(const char* name) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(S_OK, edit->CreateDiagramType(name, nullptr, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // The property goes to the type passed in, so two types can each own one called "Owner". The
  // test of repeated names depends on that.
  static void MakeProperty(IVxElementType& owner, const char* name) {
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(S_OK, owner.CreateProperty(name, 2063, 0, 0, made.ReleaseAndGetAddressOf()));
  }
  // Enters `row` as the controller does once the row left before hid its buttons.
  ui::Control* Enter(int32_t row) {
    host->CtrlManager()->HideInformation();
    LookAt(row, 1);
    // The control returned is compared by address with the host's shared editors, and null means
    // that the row gets none. The lists have to be read after this call, since the combos are
    // shared by all rows.
    return panel->SetEdtControl(row);
  }
  // The list combo (sorted) and the editable combo (in the order filled).
  CommandEditorEntries List() { return ui::testing::ItemTexts(host->m_infCombo); }
  CommandEditorEntries EditableList() { return ui::testing::ItemTexts(host->m_infEditableCombo); }
};

// The order counts here: the editable combo keeps the order in which it was filled, so this is not
// sorted as the entries of the list combo are.
const CommandEditorEntries kMouseEvents = {"LeftClick", "RightClick", "LeftDblClick"};

// Row 0 offers events and row 2 object types. Meta types 0 and 2 draw on the element types, 1 and
// 3 on the diagram types, and 4 to 6 offer just the blank entry. Making one type of each sort
// shows that neither leaks into the other's list.
TEST_F(InfoBehaviorCommandEditorsTest, general_rows_offer_events_and_object_types_by_meta_type) {
  MakeType("Pump", 2006, true);
  MakeDiagramType("Network");
  const struct {
    LONG metaType;
    CommandEditorEntries events;
    CommandEditorEntries objectTypes;
  } cases[] = {
      {0, kMouseEvents, {"", "Pump"}},  {1, {"OnLoadDiagram"}, {"", "Network"}},
      {2, kMouseEvents, {"", "Pump"}},  {3, kMouseEvents, {"", "Network"}},
      {4, kMouseEvents, {""}},          {5, kMouseEvents, {""}},
      {6, {"OnInitApplication"}, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metaType);
    // Each case gets a behaviour with an event name of its own, "E0" to "E6", so the cases do not
    // share one.
    behavior = NewBehavior("E" + std::to_string(c.metaType), c.metaType, "");
    Show(behavior);
    ASSERT_EQ("Event Name", Grid().TextMatrix(0, 0));
    EXPECT_EQ(&host->m_infEditableCombo, Enter(0));
    EXPECT_EQ(c.events, EditableList());
    ASSERT_EQ("Object Type Name", Grid().TextMatrix(2, 0));
    EXPECT_EQ(&host->m_infCombo, Enter(2));
    EXPECT_EQ(c.objectTypes, List());
  }
}

// The seven labels appear sorted and not in the order of their numbers, because this combo sorts
// its entries.
TEST_F(InfoBehaviorCommandEditorsTest, general_command_row_lists_the_meta_type_shown) {
  Show(behavior);
  ASSERT_EQ("MetaType", Grid().TextMatrix(1, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_EQ((CommandEditorEntries{"Legend Group", "Legend Property", "Legend Property Filter",
                                  "Schematic Diagram", "Schematic Element", "Undefined", "View"}),
            List());

  // The list follows row 1 before the meta type is stored, composites included.
  Grid().SetTextMatrix(1, 1, "View");
  ASSERT_EQ("Command", Grid().TextMatrix(3, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(3));
  const CommandEditorEntries listed = List();
  // The count 46 is the top-level figure for "View"; the nested list would have 44 and lack the
  // two composites looked for below.
  EXPECT_EQ(46u, listed.size());
  EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "CommandContainer"));
  EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "CommandPopupMenu"));
}

// The type row depends on the meta type chosen in the command, not on that of the behaviour. The
// event row gathers the events of the project's behaviours whatever their meta type, so
// "VXGOnLoadDiagram" is offered in each case.
TEST_F(InfoBehaviorCommandEditorsTest, delegation_rows_list_by_the_meta_type_chosen) {
  MakeType("Pump", 2006, true);
  MakeDiagramType("Network");
  // The fixture's "LeftClick" comes first in the project.
  behavior = NewBehavior("RightClick", 0, "Pipes");
  // This second "LeftClick" must not appear twice in the event list. The expected lists name it
  // once, at the place of the first.
  NewBehavior("LeftClick", 0, "Pumps");
  NewBehavior("VXGOnLoadDiagram", 1, "Network");
  const struct {
    const char* metaTypeKeyword;
    CommandEditorEntries types;
    CommandEditorEntries events;
  } cases[] = {
      // The behaviour's own meta type leaves its own event out.
      {"ovraVxMetaTypeElement", {"", "Pump"}, {"LeftClick", "VXGOnLoadDiagram"}},
      {"ovraVxMetaTypeView", {"", "Network"}, {"LeftClick", "RightClick", "VXGOnLoadDiagram"}},
      {"ovraVxMetaTypeLegendGroup", {"", "Pump"}, {"LeftClick", "RightClick", "VXGOnLoadDiagram"}},
      {"ovraVxMetaTypeLegendProperty", {""}, {"LeftClick", "RightClick", "VXGOnLoadDiagram"}},
  };
  // Take the first case: the command's meta type is the behaviour's own, 0, so "RightClick" drops
  // out and {"LeftClick", "VXGOnLoadDiagram"} remains. With "View" the meta types differ and
  // "RightClick" returns between the two, in project order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metaTypeKeyword);
    ShowCommand("CommandDelegate", std::string(c.metaTypeKeyword) + "#Pump#LeftClick");
    ASSERT_EQ("Type", Grid().TextMatrix(2, 0));
    EXPECT_EQ(&host->m_infCombo, Enter(2));
    EXPECT_EQ(c.types, List());
    ASSERT_EQ("Event Name", Grid().TextMatrix(3, 0));
    EXPECT_EQ(&host->m_infEditableCombo, Enter(3));
    EXPECT_EQ(c.events, EditableList());
  }
  // The meta type row itself is not narrowed by the current choice and still offers all seven
  // labels.
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_EQ(7, host->m_infCombo.ListCount());
}

// Hiding the label removes the row, so "Type" moves up from row 2 to 1 and "Event Name" from 3 to
// 2. An editor that read a fixed row for the meta type would pick up the wrong cell here.
TEST_F(InfoBehaviorCommandEditorsTest, a_hidden_meta_type_row_reads_as_the_empty_label) {
  MakeType("Pump", 2006, true);
  vxo->hiddenLabels = {"MetaType"};
  ShowCommand("CommandDelegate", "ovraVxMetaTypeElement#Pump#LeftClick");
  ASSERT_EQ("Type", Grid().TextMatrix(1, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  // "Pump" exists in the project and the stored parameter names the element meta type, yet only
  // the blank is offered: the choice rests on the rows shown and not on the stored text.
  EXPECT_EQ((CommandEditorEntries{""}), List());
  // No meta type shown is not the behaviour's own: its own event stays.
  EXPECT_EQ(&host->m_infEditableCombo, Enter(2));
  EXPECT_EQ((CommandEditorEntries{"LeftClick"}), EditableList());
}

// On the General tab the hidden row moves "Command" up from row 3 to 2, and its list must then be
// that of the empty label.
TEST_F(InfoBehaviorCommandEditorsTest, a_hidden_meta_type_row_gives_the_empty_labels_commands) {
  vxo->hiddenLabels = {"MetaType"};
  Show(behavior);
  ASSERT_EQ("Command", Grid().TextMatrix(2, 0));
  std::string noMetaType;
  // The expected commands are built in the editable combo, leaving the list combo for the editor
  // under test. The label is a variable because FillCommandList takes it by reference.
  peer.FillCommandList(noMetaType, host->m_infEditableCombo, 0, true);
  CommandEditorEntries expected = EditableList();
  ASSERT_FALSE(expected.empty());
  // The editable combo holds its entries in fill order while the list combo sorts them, so the
  // expectation has to be sorted before the two can match.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(&host->m_infCombo, Enter(2));
  EXPECT_EQ(expected, List());
}

// The same row rules have to hold on the "Command" tab and on both sub-command tabs, so the table
// mixes all three. The types, sets and behaviours made first supply the lists that come from the
// project.
TEST_F(InfoBehaviorCommandEditorsTest, each_command_row_gets_the_editor_of_its_rule) {
  com::ComPtr<IVxUserProcedureSet> set;
  // "Zeta" is created before "Alpha" so that the expected {"Zeta", "Alpha"} proves creation order;
  // a sorted list would reverse it.
  ASSERT_EQ(S_OK, edit->CreateUserProcedureSet("Zeta", set.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit->CreateUserProcedureSet("Alpha", set.ReleaseAndGetAddressOf()));
  MakeType("Pump", 2006, true);
  MakeType("Pipe", 2004, true);
  // The project now has a second event. CommandDelegateSubType offers just "RightClick", so the
  // shown behaviour's own "LeftClick" is left out there as well.
  NewBehavior("RightClick", 0, "Pumps");
  // List stands for the sorted combo, Editable for the one that accepts free text, Text for the
  // plain text box and None for a null result. The entries are compared for the first two only.
  enum class Editor { List, Editable, Text, None };
  const struct {
    const char* tab;
    const char* command;
    const char* parameter;
    // Rows count from 0, the name row, so a command's own rows start at 1.
    int32_t row;
    Editor editor;
    CommandEditorEntries entries;
  } cases[] = {
      {"Command", "CommandRotate", "45", 1, Editor::Text, {}},
      {"Current Command", "CommandRotate", "45", 1, Editor::Text, {}},
      {"Current Command 2", "CommandRotate", "45", 1, Editor::Text, {}},
      {"Command",
       "CommandSymmetry",
       "",
       1,
       Editor::List,
       {"No Symmetry", "Symmetry Centered", "Symmetry Horizontal", "Symmetry Vertical"}},
      {"Current Command",
       "CommandSymmetry",
       "",
       1,
       Editor::List,
       {"No Symmetry", "Symmetry Centered", "Symmetry Horizontal", "Symmetry Vertical"}},
      {"Command",
       "CommandTileWindows",
       "",
       1,
       Editor::List,
       {"SetTileArea", "Tile Cascade", "Tile Horizontally", "Tile Vertically", "UnsetTileArea"}},
      {"Current Command 2",
       "CommandOnLegendEntry",
       "",
       1,
       Editor::List,
       {"ElementTypeDetectability", "ElementTypeMobility", "ElementTypeResizability",
        "ElementTypeSelectability", "ElementTypeVisibility", "Select"}},
      {"Current Command", "CommandRepaint", "", 1, Editor::List, {"Redraw All", "Redraw Change"}},
      {"Command", "CommandInitialPosition", "", 1, Editor::List, {"Center", "DB", "Nothing"}},
      {"Command", "CommandInitialPosition", "", 2, Editor::List, {"Center", "DB", "Nothing"}},
      {"Current Command 2",
       "CommandInitialPosition",
       "",
       2,
       Editor::List,
       {"Center", "DB", "Nothing"}},
      {"Command", "CommandSetPropertyState", "", 1, Editor::List, {"Pipe", "Pump"}},
      {"Command", "CommandSetPropertyState", "", 3, Editor::List, {"", "Disabled", "Enabled"}},
      {"Current Command",
       "CommandSetPropertyState",
       "",
       4,
       Editor::List,
       {"", "Disabled", "Filter Name", "Property Value"}},
      {"Command", "CommandExecuteProcedure", "", 1, Editor::Editable, {"Zeta", "Alpha"}},
      {"Current Command", "CommandExecuteProcedure", "Run#1", 2, Editor::Text, {}},
      {"Command", "CommandExecuteProcedure", "Zeta::Run#1", 3, Editor::Text, {}},
      {"Command", "CommandSeparateOverlappingLink", "", 2, Editor::Text, {}},
      {"Command", "CommandUser", "a#b[1]", 3, Editor::Text, {}},
      {"Command", "CommandDigitNode", "", 1, Editor::List, {"Pump"}},
      {"Current Command", "CommandDigitNode", "", 1, Editor::List, {"Pump"}},
      {"Current Command 2", "CommandDigitLink", "", 1, Editor::List, {"Pipe"}},
      {"Command", "CommandDelegateSubType", "", 1, Editor::Editable, {"RightClick"}},
      {"Current Command 2", "CommandDelegateSubType", "", 1, Editor::Editable, {"RightClick"}},
      // Rows no rule serves: the controller's text box for "Name", nothing for the others.
      {"Command", "CommandRotate", "45", 0, Editor::Text, {}},
      {"Command", "CommandFitAll", "", 0, Editor::Text, {}},
      {"Current Command", "CommandRotate", "45", 0, Editor::None, {}},
      {"Command", "CommandSetPropertyState", "", 0, Editor::Text, {}},
      {"Command", "CommandTogglePropertyState", "", 0, Editor::None, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.command + " row " + std::to_string(c.row));
    // The copy into a std::string makes the comparison below one of contents; comparing the two
    // char pointers would test addresses.
    const std::string tab = c.tab;
    if (tab == "Command") {
      ShowCommand(c.command, c.parameter);
    } else {
      // For the sub-command tabs the behaviour itself holds a plain command, and the command under
      // test exists only as the current one. A rule that read the behaviour's command would see
      // CommandFitAll and fail the case.
      GiveCommand(*behavior, "CommandFitAll");
      Show(behavior);
      AddSubCommandTabs();
      const com::ComPtr<IVxCommand> open = NewCommand(c.command, c.parameter);
      // Both current commands are set to the same object, so either tab shows it. This has to
      // happen before the tab is selected, as the selection fills the rows that Enter then visits.
      peer.CurrentCommand() = open;
      peer.CurrentCommand2() = open;
      Strip().SelectKey(tab);
    }
    ui::Control* editor = Enter(c.row);
    switch (c.editor) {
      case Editor::List:
        EXPECT_EQ(&host->m_infCombo, editor);
        EXPECT_EQ(c.entries, List());
        break;
      case Editor::Editable:
        EXPECT_EQ(&host->m_infEditableCombo, editor);
        EXPECT_EQ(c.entries, EditableList());
        break;
      case Editor::Text:
        EXPECT_EQ(&host->m_infTxtBox, editor);
        break;
      case Editor::None:
        EXPECT_EQ(nullptr, editor);
        break;
    }
  }
}

// For a behaviour of meta type 1 the digitizing commands offer only types that are associated with
// its diagram type and are also groups. "Tank" is associated but not a group, "Valve" and "Cable"
// are groups but not associated, and so each is missing for a reason of its own.
TEST_F(InfoBehaviorCommandEditorsTest, a_diagram_behaviour_lists_the_group_types_of_its_diagram) {
  const com::ComPtr<IVxElementType> pump = MakeType("Pump", 2006, true);
  MakeType("Valve", 2006, true);
  const com::ComPtr<IVxElementType> tank = MakeType("Tank", 2006, false);
  const com::ComPtr<IVxElementType> pipe = MakeType("Pipe", 2004, true);
  MakeType("Cable", 2004, true);
  const com::ComPtr<IVxDiagramType> network = MakeDiagramType("Network");
  ASSERT_EQ(S_OK, network->Associate(pump.Get()));
  ASSERT_EQ(S_OK, network->Associate(tank.Get()));
  ASSERT_EQ(S_OK, network->Associate(pipe.Get()));
  const struct {
    const char* event;
    LONG metaType;
    const char* objectTypeName;
    CommandEditorEntries nodes;
    CommandEditorEntries links;
  } cases[] = {
      {"E1", 1, "Network", {"Pump"}, {"Pipe"}},
      // A diagram type the project lacks, or another meta type, lifts the restriction.
      {"E2", 1, "Elsewhere", {"Pump", "Valve"}, {"Cable", "Pipe"}},
      {"E3", 0, "Network", {"Pump", "Valve"}, {"Cable", "Pipe"}},
  };
  // In E1 "Network" leaves one node and one link. E2 names a diagram type that does not exist and
  // E3 has meta type 0, so both offer all group types again, though still not "Tank".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    behavior = NewBehavior(c.event, c.metaType, c.objectTypeName);
    ShowCommand("CommandDigitNode", "");
    EXPECT_EQ(&host->m_infCombo, Enter(1));
    EXPECT_EQ(c.nodes, List());
    ShowCommand("CommandDigitConnectedLink", "");
    EXPECT_EQ(&host->m_infCombo, Enter(1));
    EXPECT_EQ(c.links, List());
  }
}

// "Owner" belongs to both types, which tells the two commands apart: under an unknown type the
// toggle lists it once and the setter twice.
TEST_F(InfoBehaviorCommandEditorsTest, property_rows_list_the_properties_of_the_type_above) {
  const com::ComPtr<IVxElementType> pump = MakeType("Pump", 2006, true);
  const com::ComPtr<IVxElementType> pole = MakeType("Pole", 2006, true);
  MakeProperty(*pump, "Owner");
  MakeProperty(*pump, "Size");
  MakeProperty(*pole, "Owner");

  // Toggling, under an unknown type: each name once.
  ShowCommand("CommandTogglePropertyState", "Owner,Nowhere#ovraVxEnabled##Size,Pole#");
  ASSERT_EQ("Element Type1", Grid().TextMatrix(3, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(3));
  EXPECT_EQ((CommandEditorEntries{"", "Pole", "Pump"}), List());
  ASSERT_EQ("Property1", Grid().TextMatrix(4, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(4));
  EXPECT_EQ((CommandEditorEntries{"Owner", "Size"}), List());
  // Under a known one, its own.
  ASSERT_EQ("Property1", Grid().TextMatrix(9, 0));
  EXPECT_EQ(&host->m_infCombo, Enter(9));
  EXPECT_EQ((CommandEditorEntries{"Owner"}), List());

  // Setting: repeats kept.
  ShowCommand("CommandSetPropertyState", "Owner,Nowhere#ovraVxEnabled#");
  EXPECT_EQ(&host->m_infCombo, Enter(2));
  EXPECT_EQ((CommandEditorEntries{"Owner", "Owner", "Size"}), List());
  // A type that exists narrows the list to its own two properties, and the repeat from "Pole"
  // disappears.
  ShowCommand("CommandSetPropertyState", "Owner,Pump#ovraVxEnabled#");
  EXPECT_EQ(&host->m_infCombo, Enter(2));
  EXPECT_EQ((CommandEditorEntries{"Owner", "Size"}), List());
}

// The parameter is empty, yet both groups show their rows: 1 and 2 before the "Deactivate" row at
// 5, and 6 and 7 after it. The same two lists must serve each group.
TEST_F(InfoBehaviorCommandEditorsTest, toggling_status_rows_take_their_lists_deactivate_none) {
  ShowCommand("CommandTogglePropertyState", "");
  const struct {
    int32_t row;
    const char* label;
    CommandEditorEntries entries;
  } rows[] = {
      {1, "Status", {"", "Disabled", "Enabled"}},
      {2, "Label Display Mode", {"", "Disabled", "Filter Name", "Property Value"}},
      {6, "Status", {"", "Disabled", "Enabled"}},
      {7, "Label Display Mode", {"", "Disabled", "Filter Name", "Property Value"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    ASSERT_EQ(r.label, Grid().TextMatrix(r.row, 0));
    EXPECT_EQ(&host->m_infCombo, Enter(r.row));
    EXPECT_EQ(r.entries, List());
  }
  // "Deactivate" gets no editor and still closes the sub-command tabs.
  AddSubCommandTabs();
  ASSERT_EQ("Deactivate", Grid().TextMatrix(5, 0));
  EXPECT_EQ(nullptr, Enter(5));
  // The two tabs that remain are the ones present before AddSubCommandTabs ran.
  EXPECT_EQ(2, TabList().Count());
}

}  // namespace
}  // namespace designer::testing
