// Saving the Command tab: each command's rows into its parameter text, the composite commands'
// items and the sub-command tab that follows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"

namespace designer::testing {
namespace {

using TabKeyList = std::vector<std::string>;

class InfoBehaviorCommandSaveTest : public BehaviorPanelTest {
 protected:
  // Column 0 holds a row's label and column 1 its value, so this reads what the user sees as the
  // value.
  std::string Cell(int32_t row) { return Grid().TextMatrix(row, 1); }
  // A row added as the Add button adds it, for a new item.
  void AddRow() { Grid().SetRows(Grid().Rows() + 1); }
};

// Each case edits one row and checks the whole stored text, so the fields not edited are checked
// too. Blank values show the rules best: a cleared argument keeps its comma, "m#f[a,,c]", so that
// "c" stays third, whereas a cleared element type takes its comma along and "Owner,Pole" becomes
// "Owner".
TEST_F(InfoBehaviorCommandSaveTest, each_command_stores_its_rows) {
  const struct {
    const char* name;
    const char* before;
    int32_t row;
    const char* text;
    const char* stored;
  } cases[] = {
      {"CommandRotate", "45", 1, "90", "90"},
      {"CommandSymmetry", "ovraVxHorizontal", 1, "", "ovraVx"},
      {"CommandTileWindows", "ovraVxCascade", 1, "Tile Horizontally", "ovraVxTile Horizontally"},
      {"CommandDigitConnectedLink", "Pipes", 1, "Mains", "Mains"},
      {"CommandUser", "m#f[a,b,c]", 4, "", "m#f[a,,c]"},
      {"CommandUser", "m#g", 2, "f", "m#f"},
      {"CommandExecuteProcedure", "P#1#x", 4, "", "P#1#"},
      {"CommandExecuteProcedure", "P#1#", 1, "S", "S::P#1#"},
      {"CommandDelegate", "ovraVxMetaTypeElement#Pipes#x", 3, "OnLoadDiagram",
       "ovraVxMetaTypeElement#Pipes#VXGOnLoadDiagram"},
      {"CommandDelegate", "ovraVxMetaTypeElement#Pipes#x", 3, "onLoadDiagram",
       "ovraVxMetaTypeElement#Pipes#onLoadDiagram"},
      {"CommandSetPropertyState", "Owner,Pole#ovraVxEnabled#ovraVxDisplayPropertyValue", 1, "",
       "Owner#ovraVxEnabled#ovraVxDisplayPropertyValue"},
      {"CommandInitialPosition", "ovraVxA#ovraVxB", 1, "C", "ovraVxA#ovraVxC"},
      {"CommandSeparateOverlappingLink", "1#2#3", 2, "5", "1#5#3"},
  };
  // Two cases are easy to misread. Row 1 of CommandInitialPosition writes the second field, so "C"
  // replaces ovraVxB. In CommandDelegate exactly "OnLoadDiagram" gains the prefix VXG, while
  // "onLoadDiagram" is stored as typed.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.before);
    ShowCommand(c.name, c.before);
    CommitRow(c.row, c.text);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(c.stored, StoredParameter());
    // The cell keeps the text as entered even where the stored form differs, as with "S", which is
    // stored as "S::P#1#".
    EXPECT_EQ(c.text, Cell(c.row));
  }
}

TEST_F(InfoBehaviorCommandSaveTest, a_row_that_does_not_store_changes_nothing) {
  const struct {
    const char* name;
    const char* before;
    int32_t row;
  } cases[] = {
      // Another row than the single one saved, and the "Name" row of any command.
      {"CommandRotate", "45", 0},
      {"CommandUser", "m#f[a]", 0},
      {"CommandContainer", "CommandRotate#45&&CommandFitAll", 0},
      {"CommandOnAllViews", "CommandRotate#45", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowCommand(c.name, c.before);
    // The rows are taken before the commit, so the comparison also shows that the "X" does not
    // stay in the grid.
    const std::vector<std::string> rows = Rows();
    CommitRow(c.row, "X");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(c.before, StoredParameter());
    EXPECT_EQ(rows, Rows());
  }
}

// The store is made to fail so that the order becomes visible: the refresh is recorded although
// the parameter is still "P". Were the store to come first, its failure would leave no refresh
// behind.
TEST_F(InfoBehaviorCommandSaveTest, the_procedure_set_refreshes_the_tree_before_the_store) {
  ShowCommand("CommandExecuteProcedure", "P");
  // Cleared after the command is shown, so that only refreshes caused by the commit are counted.
  host->refreshes.clear();
  com::testing::FailCall("IVxCommand.SetParameter", E_FAIL, 1, 1, "Store failed");
  CommitRow(1, "S");
  EXPECT_EQ((std::vector<std::string>{""}), host->refreshes);
  EXPECT_EQ("P", StoredParameter());
}

TEST_F(InfoBehaviorCommandSaveTest, a_toggle_writes_both_groups) {
  ShowCommand("CommandTogglePropertyState", "Owner,Pole#ovraVxEnabled##ovraVxDisabled#");
  // The row is looked up by its label because its place depends on how many rows the first group
  // has. The second group follows it, with the label display mode two rows further down.
  const int32_t deactivate = host->CtrlManager()->GetRow("Deactivate");
  ASSERT_GT(deactivate, 0);
  CommitRow(deactivate + 2, "Filter Name");
  EXPECT_EQ("Owner,Pole#ovraVxEnabled##ovraVxDisabled#ovraVxDisplayFilterName", StoredParameter());
  // Writing to the cells stores nothing by itself; the commit of row 1 then saves all rows at
  // once. Blank rows do not give an empty parameter: the comma, ovraVxEnabled and the separators
  // remain.
  for (int32_t row = 1; row < Grid().Rows(); ++row)
    if (row != deactivate) Grid().SetTextMatrix(row, 1, "");
  CommitRow(1, "");
  EXPECT_EQ(",#ovraVxEnabled###", StoredParameter());
}

// Item n of the container sits in row n, and "&&" separates the items in the stored text. A new
// command with parameters receives a default one, here UNDEFINEDPROCEDURE, and opens the "Current
// Command" tab.
TEST_F(InfoBehaviorCommandSaveTest, container_items_follow_their_rows) {
  ShowCommand("CommandContainer", "CommandRotate#45&&CommandFitAll");
  CommitRow(2, "CommandExecuteProcedure");
  EXPECT_EQ("CommandRotate#45&&CommandExecuteProcedure#UNDEFINEDPROCEDURE", StoredParameter());
  EXPECT_EQ((TabKeyList{"General", "Command", "Current Command"}), TabKeys());
  EXPECT_EQ(2, peer.CurrentIndex());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());

  // The replaced item loses its old "45". CommandFitAll has no parameters, so the sub-command tab
  // closes and the selection returns to "Command".
  CommitRow(1, "CommandFitAll");
  EXPECT_EQ("CommandFitAll&&CommandExecuteProcedure#UNDEFINEDPROCEDURE", StoredParameter());
  EXPECT_EQ((TabKeyList{"General", "Command"}), TabKeys());
  EXPECT_EQ("Command", SelectedTab());

  // A new row adds no item while it is blank; the first command name entered in it does.
  AddRow();
  CommitRow(3, "");
  EXPECT_EQ("CommandFitAll&&CommandExecuteProcedure#UNDEFINEDPROCEDURE", StoredParameter());
  CommitRow(3, "CommandOnLegendEntry");
  EXPECT_EQ(
      "CommandFitAll&&CommandExecuteProcedure#UNDEFINEDPROCEDURE&&CommandOnLegendEntry#"
      "ovraVxSelect",
      StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorCommandSaveTest, an_unchanged_item_keeps_its_escapes) {
  const struct {
    const char* name;
    const char* before;
    int32_t row;
    const char* text;
    const char* stored;
  } cases[] = {
      {"CommandContainer", "CommandUser#C:\\x\\util.dll#f&&CommandFitAll", 2, "CommandRepaint",
       "CommandUser#C:\\x\\util.dll#f&&CommandRepaint"},
      {"CommandPopupMenu", "A#CommandUser#C:\\x\\util.dll#f&&B#CommandFitAll", 3, "C",
       "A#CommandUser#C:\\x\\util.dll#f&&C#CommandFitAll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowCommand(c.name, c.before);
    CommitRow(c.row, c.text);
    EXPECT_EQ(c.stored, StoredParameter());
  }
}

// Each popup item takes two rows, the caption first and the command below it, so row 3 is the
// second item's caption. A blank caption is stored as UNDEFINEDNAME.
TEST_F(InfoBehaviorCommandSaveTest, popup_captions_default_and_the_row_picks_the_item) {
  ShowCommand("CommandPopupMenu", "A#CommandRotate#45&&B#CommandFitAll&&C#CommandSymmetry");
  CommitRow(3, "");
  EXPECT_EQ("A#CommandRotate#45&&UNDEFINEDNAME#CommandFitAll&&C#CommandSymmetry",
            StoredParameter());
  EXPECT_EQ(2, peer.CurrentIndex());
  CommitRow(5, "D");
  EXPECT_EQ("A#CommandRotate#45&&UNDEFINEDNAME#CommandFitAll&&D#CommandSymmetry",
            StoredParameter());
  EXPECT_EQ(2, peer.CurrentIndex());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  CommitRow(1, "E");
  EXPECT_EQ(1, peer.CurrentIndex());
  EXPECT_EQ((TabKeyList{"General", "Command"}), TabKeys());
  EXPECT_TRUE(Boxes().empty());
}

// Choosing the name already held keeps its parameter, so "CommandRotate#45" survives the first
// commit. Another name replaces the command and drops the "45".
TEST_F(InfoBehaviorCommandSaveTest, on_all_views_stores_the_command_chosen) {
  ShowCommand("CommandOnAllViews", "CommandRotate#45");
  ASSERT_TRUE(Grid().UserClickCell(1, 1));
  CommitRow(1, "CommandRotate");
  EXPECT_EQ("CommandRotate#45", StoredParameter());

  CommitRow(1, "CommandFitAll");
  EXPECT_EQ("CommandFitAll", StoredParameter());
  EXPECT_EQ((TabKeyList{"General", "Command"}), TabKeys());

  // The held command follows the name stored, also with its tab shown already.
  CommitRow(1, "CommandRotate");
  EXPECT_EQ((TabKeyList{"General", "Command", "Current Command"}), TabKeys());
  CommitRow(1, "CommandSymmetry");
  EXPECT_EQ("CommandSymmetry", StoredParameter());
  // Selecting the tab shows the command now held: the rows must name CommandSymmetry with a blank
  // parameter and nothing left of CommandRotate.
  Strip().SelectKey("Current Command");
  EXPECT_EQ((std::vector<std::string>{"Current Command Name|CommandSymmetry", "Parameter|"}),
            Rows());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer::testing
