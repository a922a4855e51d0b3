// Saving the sub-command tabs: the sub-command held, put back among the items, and its parents'
// parameter texts rebuilt up to the behaviour's command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using TabKeyList = std::vector<std::string>;

// Each case stores a command and its parameter text, opens a sub-command, commits one grid row and
// compares the text stored afterwards. The items of a container are joined by "&&" and a name is
// parted from its parameter by "#".
class InfoBehaviorSubCommandSaveTest : public BehaviorPanelTest {};

TEST_F(InfoBehaviorSubCommandSaveTest, an_item_edited_on_tab_3_stays_in_its_place) {
  ShowCommand("CommandContainer", "CommandFitAll&&CommandRotate#45");
  // Opens CommandRotate#45, the second item, so row 1 is its Parameter row and "90" replaces "45"
  // while CommandFitAll keeps the first place.
  OpenSubCommand(2);
  ASSERT_EQ("Current Command", SelectedTab());
  CommitRow(1, "90");
  EXPECT_EQ("CommandFitAll&&CommandRotate#90", StoredParameter());
  // A row that writes nothing still puts the item back and rebuilds the list.
  CommitRow(0, "X");
  EXPECT_EQ("CommandFitAll&&CommandRotate#90", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSubCommandSaveTest, a_second_level_goes_back_through_its_on_all_views) {
  ShowCommand("CommandContainer", "CommandOnAllViews#CommandRotate#10&&CommandFitAll");
  // The two calls depend on each other: the first opens the CommandOnAllViews item on "Current
  // Command", the second opens the CommandRotate#10 inside it on "Current Command 2".
  OpenSubCommand(1);
  OpenSubCommand(1);
  ASSERT_EQ("Current Command 2", SelectedTab());
  CommitRow(1, "20");
  // The text is rebuilt from the inside out: CommandRotate#20, then
  // CommandOnAllViews#CommandRotate#20, then the join with the untouched CommandFitAll.
  EXPECT_EQ("CommandOnAllViews#CommandRotate#20&&CommandFitAll", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSubCommandSaveTest, an_empty_second_level_procedure_gets_its_default) {
  ShowCommand("CommandContainer", "CommandOnAllViews#CommandExecuteProcedure&&CommandFitAll");
  OpenSubCommand(1);
  OpenSubCommand(1);
  ASSERT_EQ("Current Command 2", SelectedTab());
  // The procedure has no parameter yet. Committing an empty text writes the default name, so the
  // nested command does not stay a bare name.
  CommitRow(2, "");
  EXPECT_EQ("CommandOnAllViews#CommandExecuteProcedure#UNDEFINEDPROCEDURE&&CommandFitAll",
            StoredParameter());
}

TEST_F(InfoBehaviorSubCommandSaveTest, a_first_level_on_all_views_follows_its_command) {
  ShowCommand("CommandContainer", "CommandOnAllViews#CommandRotate#45&&CommandFitAll");
  OpenSubCommand(1);
  EnterRow(1);
  // Committing the name already held keeps its parameter, 45, and all four tabs.
  CommitRow(1, "CommandRotate");
  EXPECT_EQ("CommandOnAllViews#CommandRotate#45&&CommandFitAll", StoredParameter());
  EXPECT_EQ(4, TabList().Count());
  CommitRow(1, "CommandFitAll");
  // The 45 belonged to the replaced CommandRotate and goes with it. The last item is also a
  // CommandFitAll and must stay a separate one.
  EXPECT_EQ("CommandOnAllViews#CommandFitAll&&CommandFitAll", StoredParameter());
  EXPECT_EQ(3, TabList().Count());
  CommitRow(1, "CommandExecuteProcedure");
  EXPECT_EQ("CommandOnAllViews#CommandExecuteProcedure#UNDEFINEDPROCEDURE&&CommandFitAll",
            StoredParameter());
  // The tab count follows the inner command: CommandFitAll brought it down to three, and the
  // procedure brings it back to four.
  EXPECT_EQ(4, TabList().Count());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSubCommandSaveTest, a_first_level_container_rebuilds_from_its_rows) {
  ShowCommand("CommandOnAllViews", "CommandContainer#CommandRotate#45&&CommandFitAll");
  OpenSubCommand(1);
  ASSERT_EQ("Current Command", SelectedTab());
  CommitRow(1, "CommandRepaint");
  // The open container holds its item list without its own name. The name is put in front only in
  // the behaviour's text, checked next.
  EXPECT_EQ("CommandRepaint&&CommandFitAll", ParameterOf(*peer.CurrentCommand()));
  // The behaviour stores the edit (its one command as an item text).
  EXPECT_EQ("CommandContainer#CommandRepaint&&CommandFitAll", StoredParameter());
  // Rows 0 to 2 hold the name and the two items, so the added row is row 3 and its commit appends
  // a third item.
  Grid().SetRows(Grid().Rows() + 1);
  CommitRow(3, "CommandExecuteProcedure");
  // A procedure entered as a container item stays a bare name; no default procedure is added here.
  EXPECT_EQ("CommandRepaint&&CommandFitAll&&CommandExecuteProcedure",
            ParameterOf(*peer.CurrentCommand()));
  Grid().SetRows(Grid().Rows() + 1);
  // An empty row still counts as an item, which leaves the text ending in "&&".
  CommitRow(4, "");
  EXPECT_EQ("CommandRepaint&&CommandFitAll&&CommandExecuteProcedure&&",
            ParameterOf(*peer.CurrentCommand()));
  // A container's "Name" row stores nothing.
  CommitRow(0, "X");
  EXPECT_EQ("CommandContainer#CommandRepaint&&CommandFitAll&&CommandExecuteProcedure&&",
            StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSubCommandSaveTest, edits_below_a_behaviour_on_all_views_are_stored) {
  ShowCommand("CommandOnAllViews", "CommandRotate#45");
  OpenSubCommand(1);
  CommitRow(1, "90");
  // The behaviour's own command is CommandOnAllViews, so the rebuilt text starts at CommandRotate
  // and does not repeat the outer name.
  EXPECT_EQ("CommandRotate#90", StoredParameter());

  // Also with a first-level container's items left in the panel.
  ShowCommand("CommandOnAllViews", "CommandContainer#CommandFitAll");
  OpenSubCommand(1);
  CommitRow(1, "CommandSelectElement");
  // Going back to the Command tab and committing another name swaps the container for
  // CommandRotate without showing the behaviour again, so the container's items are still held
  // when the next sub-command is saved.
  Strip().SelectKey("Command");
  CommitRow(1, "CommandRotate");
  OpenSubCommand(1);
  CommitRow(1, "90");
  EXPECT_EQ("CommandRotate#90", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSubCommandSaveTest, a_position_above_the_items_fails_into_one_box) {
  ShowCommand("CommandContainer", "CommandFitAll&&CommandRotate#45");
  OpenSubCommand(2);
  // The container has two items, so position 3 has no item to replace and the put-back fails.
  peer.CurrentIndex() = 3;
  CommitRow(1, "90");
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("Unable to update (InfoBehavior.Save)", Boxes()[0].title);
  // The edit reaches the open command before the put-back fails, so that command holds 90 while
  // the behaviour keeps 45.
  EXPECT_EQ("90", ParameterOf(*peer.CurrentCommand()));
  EXPECT_EQ("CommandFitAll&&CommandRotate#45", StoredParameter());
}

}  // namespace
}  // namespace designer::testing
