// The Command tab's rows of every command that carries parameters, its buttons, current cell
// and label styling.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BehaviorPanelTest.h"
#include "com/VbError.h"
#include "grid/testing/TestHosts.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using RowTexts = std::vector<std::string>;

// One table entry: a command with its parameter text and what the Command tab must show for it.
// Each row is written as "label|value", so a rotation by 45 degrees is expected as
// "Name|CommandRotate" and "Angle|45". The vectors are compared whole, so a missing, extra or
// misplaced row fails as well as a wrong value.
struct LayoutCase {
  const char* command;
  const char* parameter;
  RowTexts rows;
  // The Add button's caption ("" hidden); the Delete button goes with it.
  const char* addButton;
};

// Tests give a behaviour a command through ShowCommand and then read the result back from the grid
// and the two buttons. Most go through ExpectLayout. Those concerned with the current cell or with
// styling use the grid directly, and two call ShowCommandLayout through the peer to see the row
// count it hands back.
class InfoBehaviorCommandTabTest : public BehaviorPanelTest {
 protected:
  std::string AddButton() { return Shown(host->m_btnAdd); }
  std::string DeleteButton() { return Shown(host->m_btnDelete); }

  // Shows the command and checks rows, grid visibility and both buttons together. The table holds
  // just the Add caption, because the Delete caption is derived from it.
  void ExpectLayout(const LayoutCase& c) {
    // All entries of a table fail at the same lines below, so the trace is what tells which
    // command and parameter was on show.
    SCOPED_TRACE(std::string(c.command) + " \"" + c.parameter + "\"");
    ShowCommand(c.command, c.parameter);
    EXPECT_EQ(c.rows, Rows());
    EXPECT_TRUE(Grid().Visible());
    const std::string add = c.addButton;
    EXPECT_EQ(add, AddButton());
    // Dropping the first three characters of "Add Parameter" leaves " Parameter", blank included,
    // which gives "Delete Parameter". The empty case must be tested first, since substr(3) throws
    // on an empty string.
    EXPECT_EQ(add.empty() ? "" : "Delete" + add.substr(3), DeleteButton());
  }
};

// Fields are split at "#", and fields beyond the known ones are ignored, like the "x" after
// LeftClick. CommandDelegate shows VXGOnLoadDiagram without its "VXG", while
// CommandDelegateSubType keeps it. An empty delegate text still yields the meta type Schematic
// Element.
TEST_F(InfoBehaviorCommandTabTest, delegation_digitising_and_procedure_commands_show_their_fields) {
  // A procedure is split at its first "::" only, so "A::B::C" becomes set "A" and name "B::C";
  // without "::" the whole text is the name. The values of CommandUser are numbered from 2:
  // "[1,2]" fills Parameter2 and Parameter3. Empty brackets give one empty row, no brackets give
  // none.
  const LayoutCase cases[] = {
      {"CommandDelegate",
       "ovraVxMetaTypeView#Main#VXGOnLoadDiagram",
       {"Name|CommandDelegate", "MetaType|View", "Type|Main", "Event Name|OnLoadDiagram"},
       ""},
      {"CommandDelegate",
       "",
       {"Name|CommandDelegate", "MetaType|Schematic Element", "Type|", "Event Name|"},
       ""},
      {"CommandDelegate",
       "ovraVxMetaTypeDiagram#Main#LeftClick#x",
       {"Name|CommandDelegate", "MetaType|Schematic Diagram", "Type|Main", "Event Name|LeftClick"},
       ""},
      {"CommandDelegateSubType",
       "VXGOnLoadDiagram",
       {"Name|CommandDelegateSubType", "Event Name|VXGOnLoadDiagram"},
       ""},
      {"CommandDigitNode", "Pump", {"Name|CommandDigitNode", "Node Type Name|Pump"}, ""},
      {"CommandDigitLink", "Pipe", {"Name|CommandDigitLink", "Link Type Name|Pipe"}, ""},
      {"CommandDigitConnectedLink",
       "Pipe",
       {"Name|CommandDigitConnectedLink", "Link Type Name|Pipe"},
       ""},
      {"CommandExecuteProcedure",
       "Tools::Run#12#abc",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|Tools", "Procedure Name|Run",
        "Argument1|12", "Argument2|abc"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "Run",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|", "Procedure Name|Run"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|", "Procedure Name|"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "A::B::C",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|A", "Procedure Name|B::C"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[1,2]",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|2"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[]",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|"},
       "Add Parameter"},
      // The last value loses its last character also without "]"; an empty one stays empty.
      {"CommandUser",
       "util.dll#Compute[1,2",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[1,",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|"},
       "Add Parameter"},
  };
  for (const LayoutCase& c : cases) ExpectLayout(c);
}

// Stored order and shown order differ here. "Owner,Pole" is property then element type, but the
// element type is shown first, and the first field of CommandInitialPosition lands in the second
// row, Mode Not Set.
TEST_F(InfoBehaviorCommandTabTest, property_state_view_and_placement_commands_show_their_fields) {
  // Constants lose their "ovraVx" or "ovraVxDisplay" prefix, so a bare prefix shows as empty, and
  // so does the "abc" of CommandRepaint, which has none. CommandOnAllViews shows the inner
  // command's name without its "#45". Missing fields keep their row with an empty value, as D3
  // does for "1#2".
  const LayoutCase cases[] = {
      {"CommandSetPropertyState",
       "Owner,Pole#ovraVxEnabled#ovraVxDisplayPropertyValue",
       {"Name|CommandSetPropertyState", "Element Type|Pole", "Property Name|Owner",
        "Status|Enabled", "Label Display Mode|PropertyValue"},
       ""},
      {"CommandSetPropertyState",
       "#",
       {"Name|CommandSetPropertyState", "Element Type|", "Property Name|", "Status|",
        "Label Display Mode|"},
       ""},
      {"CommandSetPropertyState",
       "Owner#ovraVx#ovraVxDisplay",
       {"Name|CommandSetPropertyState", "Element Type|", "Property Name|Owner", "Status|",
        "Label Display Mode|"},
       ""},
      {"CommandInitialPosition",
       "ovraVxDB#ovraVxCenter",
       {"Name|CommandInitialPosition", "Mode Set|Center", "Mode Not Set|DB"},
       ""},
      {"CommandOnAllViews",
       "CommandRotate#45",
       {"Name|CommandOnAllViews", "Command Name|CommandRotate"},
       ""},
      {"CommandOnAllViews",
       "CommandFitAll",
       {"Name|CommandOnAllViews", "Command Name|CommandFitAll"},
       ""},
      {"CommandSymmetry",
       "ovraVxSymmetryHorizontal",
       {"Name|CommandSymmetry", "Type|SymmetryHorizontal"},
       ""},
      {"CommandRepaint", "abc", {"Name|CommandRepaint", "Mode Repaint|"}, ""},
      {"CommandTileWindows",
       "ovraVxTile Horizontally",
       {"Name|CommandTileWindows", "Disposition|Tile Horizontally"},
       ""},
      {"CommandOnLegendEntry", "ovraVxSelect", {"Name|CommandOnLegendEntry", "Mode|Select"}, ""},
      {"CommandRotate", "-1", {"Name|CommandRotate", "Angle|-1"}, ""},
      {"CommandSeparateOverlappingLink",
       "1#2",
       {"Name|CommandSeparateOverlappingLink", "D1|1", "D2|2", "D3|"},
       ""},
  };
  for (const LayoutCase& c : cases) ExpectLayout(c);
}

TEST_F(InfoBehaviorCommandTabTest, a_container_shows_its_items_and_focuses_the_current_one) {
  // Items are joined by "&&", and what follows an item's first "#" is its own parameter, which the
  // rows leave out.
  const char* twoItems = "CommandFitAll&&CommandExecuteProcedure#Tools::Run";
  ExpectLayout(
      {"CommandContainer",
       twoItems,
       {"Name|CommandContainer", "Command1|CommandFitAll", "Command2|CommandExecuteProcedure"},
       "Add Command"});
  // An empty container still offers one empty Command1 row, so there is a cell to fill in.
  ExpectLayout({"CommandContainer", "", {"Name|CommandContainer", "Command1|"}, "Add Command"});

  // The row of the item opened last is current; beyond the rows the current row stays.
  ShowCommand("CommandContainer", twoItems);
  // Going to General and back displays the Command tab again, now with index 2 set. Row 0 holds
  // the name, so item 2 sits in row 2; column 1 is the value.
  peer.CurrentIndex() = 2;
  Strip().SelectKey("General");
  Strip().SelectKey("Command");
  EXPECT_EQ(2, Grid().Row());
  EXPECT_EQ(1, Grid().Col());
  EXPECT_TRUE(Grid().HasFocus());
  // The rows are 0 to 2, so index 3 points past the last one. The current row must then stay at 1,
  // where LookAt went, while the column still moves to the value.
  peer.CurrentIndex() = 3;
  LookAt(1, 0);
  // Starts at 0 and comes back as the number of rows written: the name and two commands make 3.
  int32_t row = 0;
  peer.ShowCommandLayout(*CommandOf(*behavior), "CommandContainer", "Name", row);
  EXPECT_EQ(3, row);
  EXPECT_EQ(1, Grid().Row());
  EXPECT_EQ(1, Grid().Col());
}

// Each menu item takes two rows, caption then command, so item n has its caption in row 2n - 1 and
// its command in row 2n.
TEST_F(InfoBehaviorCommandTabTest, a_popup_menu_shows_caption_and_command_rows) {
  ExpectLayout(
      {"CommandPopupMenu", "", {"Name|CommandPopupMenu", "Item1|", "Command1|"}, "Add Item"});
  ShowCommand("CommandPopupMenu",
              "Open#CommandOpenDiagramForm&&Fit#CommandFitAll&&Close#CommandCloseProject");
  peer.CurrentIndex() = 2;
  Strip().SelectKey("General");
  Strip().SelectKey("Command");
  EXPECT_EQ((RowTexts{"Name|CommandPopupMenu", "Item1|Open", "Command1|CommandOpenDiagramForm",
                      "Item2|Fit", "Command2|CommandFitAll", "Item3|Close",
                      "Command3|CommandCloseProject"}),
            Rows());
  // Item 2 is current, and its command row is 2 * 2 = 4, not its caption row 3.
  EXPECT_EQ(4, Grid().Row());
  EXPECT_EQ(1, Grid().Col());
  EXPECT_TRUE(Grid().HasFocus());
  EXPECT_EQ("Add Item", AddButton());
  EXPECT_EQ("Delete Item", DeleteButton());
  // Steps over the caption rows 1, 3 and 5. The command row is row + 1, so the last one looked at
  // is 6, the end of the seven rows.
  for (int32_t row = 1; row < 7; row += 2) {
    EXPECT_TRUE(LookAt(row, 0).bold) << row;
    EXPECT_TRUE(LookAt(row, 1).bold) << row;
    EXPECT_EQ(ui::flexAlignRightCenter, LookAt(row + 1, 0).alignment) << row;
  }
}

TEST_F(InfoBehaviorCommandTabTest, a_toggle_shows_both_halves_without_a_name_row) {
  // Builds the expected rows of one half: title, status and display mode, then two rows for each
  // pair, numbered from 1. Pairs are given as element type and property, the reverse of the stored
  // "property,element type". With one pair a half has five rows.
  const auto half = [](const char* title, const char* status, const char* mode,
                       const std::vector<std::pair<const char*, const char*>>& pairs) {
    RowTexts rows{std::string(title) + "|", std::string("Status|") + status,
                  std::string("Label Display Mode|") + mode};
    int k = 0;
    for (const auto& [elementType, property] : pairs) {
      ++k;
      rows.push_back("Element Type" + std::to_string(k) + "|" + elementType);
      rows.push_back("Property" + std::to_string(k) + "|" + property);
    }
    return rows;
  };
  // The first list is taken by value because the second is appended to it.
  const auto both = [](RowTexts activate, const RowTexts& deactivate) {
    activate.insert(activate.end(), deactivate.begin(), deactivate.end());
    return activate;
  };
  // In the second case the empty field between the "#" signs is the activate half's display mode.
  // The next field, ovraVxDisabled, is already a status, so the deactivate half has no pair and
  // shows a single empty one, numbered 1.
  const struct {
    const char* text;
    RowTexts rows;
  } cases[] = {
      {"", both(half("Activate", "", "", {{"", ""}}), half("Deactivate", "", "", {{"", ""}}))},
      {"Owner,Pole#ovraVxEnabled##ovraVxDisabled#ovraVxDisplayFilterName",
       both(half("Activate", "Enabled", "", {{"Pole", "Owner"}}),
            half("Deactivate", "Disabled", "FilterName", {{"", ""}}))},
      {",#ovraVxEnabled###",
       both(half("Activate", "Enabled", "", {{"", ""}}), half("Deactivate", "", "", {{"", ""}}))},
      // Every stored pair is shown, also one stored as its property alone.
      {"Owner#Size,Pump#ovraVxEnabled#ovraVxDisplayDisabled#Color#ovraVxDisabled#",
       both(half("Activate", "Enabled", "Disabled", {{"", "Owner"}, {"Pump", "Size"}}),
            half("Deactivate", "Disabled", "", {{"", "Color"}}))},
      // Neither a status nor "##": all of it activate pairs.
      {"Owner,Pole",
       both(half("Activate", "", "", {{"Pole", "Owner"}}), half("Deactivate", "", "", {{"", ""}}))},
      // Blanks at separators go first.
      {"Owner,Pole # ovraVxEnabled # ovraVxDisplayPropertyValue # Size,Pump # ovraVxDisabled # ",
       both(half("Activate", "Enabled", "PropertyValue", {{"Pole", "Owner"}}),
            half("Deactivate", "Disabled", "", {{"Pump", "Size"}}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ShowCommand("CommandTogglePropertyState", c.text);
    EXPECT_EQ(c.rows, Rows());
    EXPECT_EQ("Add Parameter", AddButton());
    EXPECT_EQ("Delete Parameter", DeleteButton());
  }
  ShowCommand("CommandTogglePropertyState", "");
  for (int32_t row = 0; row < Grid().Rows(); ++row) {
    // With an empty text each half has one pair and thus five rows, which puts the titles in rows
    // 0 and 5.
    const bool title = row == 0 || row == 5;
    EXPECT_EQ(title, LookAt(row, 0).bold) << row;
    EXPECT_EQ(title ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter, LookAt(row, 0).alignment)
        << row;
  }
}

TEST_F(InfoBehaviorCommandTabTest, buttons_stay_hidden_after_a_command_without_a_list) {
  ShowCommand("CommandPopupMenu", "");
  // The button must be on show first; otherwise its absence after CommandRotate would prove
  // nothing.
  ASSERT_EQ("Add Item", AddButton());
  ExpectLayout({"CommandRotate", "45", {"Name|CommandRotate", "Angle|45"}, ""});
}

TEST_F(InfoBehaviorCommandTabTest, hidden_labels_take_no_row_except_the_rows_written_by_position) {
  vxo->hiddenLabels = {"Type"};
  // "Type" of a symmetry is written without asking.
  ExpectLayout(
      {"CommandSymmetry", "ovraVxNoSymmetry", {"Name|CommandSymmetry", "Type|NoSymmetry"}, ""});
  // For a delegate the whole row goes, the value "Main" with it, and Event Name moves up to close
  // the gap.
  ExpectLayout({"CommandDelegate",
                "ovraVxMetaTypeView#Main#LeftClick",
                {"Name|CommandDelegate", "MetaType|View", "Event Name|LeftClick"},
                ""});
}

TEST_F(InfoBehaviorCommandTabTest, a_refused_parameter_text_ends_the_display_with_the_grid_hidden) {
  GiveCommand(*behavior, "CommandRotate", "45");
  Show(behavior);
  // Armed after the behaviour is shown and before the Command tab is selected, so the refusal hits
  // the read made for that tab.
  com::Failures().Arm("IVxCommand.Parameter", E_FAIL, 1, 1, "No text today");
  Strip().SelectKey("Command");
  EXPECT_FALSE(Grid().Visible());
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("No text today", Boxes()[0].prompt);
}

// Rows are 16-bit: a text that would need more is an overflow, never a wrap.
TEST_F(InfoBehaviorCommandTabTest, a_text_needing_more_than_32767_rows_overflows) {
  Show(behavior);
  // Each "#" starts another argument, empty or not. With the three fixed rows, 32765 of them need
  // 32768 rows, one more than a 16-bit row number can hold.
  const std::string arguments(32765, '#');
  const com::ComPtr<IVxCommand> command = NewCommand("CommandExecuteProcedure", arguments);
  int32_t row = 0;
  EXPECT_EQ(com::VbErrorNumber(com::kVbOverflow), ErrorNumberOf([&] {
              peer.ShowCommandLayout(*command, "CommandExecuteProcedure", "Current Command", row);
            }));
  const com::ComPtr<IVxCommand> fits =
      NewCommand("CommandExecuteProcedure", std::string(32764, '#'));
  // One "#" fewer gives 3 + 32764 = 32767 rows, the largest count that fits. ErrorNumberOf gives
  // S_OK when the call raises nothing.
  EXPECT_EQ(S_OK, ErrorNumberOf([&] {
              peer.ShowCommandLayout(*fits, "CommandExecuteProcedure", "Current Command", row);
            }));
  EXPECT_EQ(32767, row);
}

}  // namespace
}  // namespace designer::testing
