// Adding and deleting the numbered rows of a command on the behaviour panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

// Tests show a command, press Add or Delete through the panel and compare the grid with the stored
// parameter. Add only makes a row in the grid, while Delete writes the text again.
class InfoBehaviorNumberedRowsTest : public BehaviorPanelTest {
 protected:
  void DeleteRow(int32_t row) {
    // ClickOnDelete works on the selected row, so the selection has to be set first.
    Grid().SetRowSel(row);
    panel->ClickOnDelete();
  }
  std::string Label(int32_t row) { return Grid().TextMatrix(row, 0); }
};

TEST_F(InfoBehaviorNumberedRowsTest, add_numbers_the_new_rows) {
  // The last item has no command yet, and Add leaves the number of rows as it was.
  ShowCommand("CommandPopupMenu", "A#CommandFitAll&&B#");
  const int32_t popupRows = Grid().Rows();
  panel->ClickOnAdd();
  EXPECT_EQ(popupRows, Grid().Rows());

  ShowCommand("CommandExecuteProcedure", "P#1#2");
  panel->ClickOnAdd();
  // Three fixed rows and two arguments fill rows 0 to 4, so the new argument is row 5 of six.
  ASSERT_EQ(6, Grid().Rows());
  EXPECT_EQ("Argument3", Label(5));
  EXPECT_EQ("", Grid().TextMatrix(5, 1));

  ShowCommand("CommandContainer", "CommandRotate#45&&CommandFitAll");
  panel->ClickOnAdd();
  EXPECT_EQ("Command3", Label(3));
  // The new row has no value yet, and the stored text must not gain an empty item from it.
  EXPECT_EQ("CommandRotate#45&&CommandFitAll", StoredParameter());
}

// Guards the label "Argument1" that Add left in the open editor and that the next behaviour
// stored as its parameter.
TEST_F(InfoBehaviorNumberedRowsTest, add_leaves_the_editor_on_the_value_and_stores_nothing) {
  // The button is wired to the panel here so that UserClick runs the same path as a person's
  // click, focus changes included.
  host->m_btnAdd.OnClick = [this] { panel->ClickOnAdd(); };
  ShowCommand("CommandExecuteProcedure", "P#1#2");
  const int32_t argument = host->CtrlManager()->GetRow("Argument1");
  EnterRow(argument);
  ASSERT_TRUE(host->m_btnAdd.UserClick());
  EXPECT_EQ(argument, Grid().Row());
  // Column 1 is the value. An editor left over column 0 would pick up the row's label instead.
  EXPECT_EQ(1, Grid().Col());
  const std::initializer_list<const ui::TextBox*> editors = {&host->m_infTxtBox,
                                                             &host->m_infTxtBoxU};
  // Either text box may be the open one, so whichever is visible must hold the argument's value.
  for (const ui::TextBox* editor : editors) {
    if (editor->Visible()) {
      EXPECT_EQ("1", editor->Text());
    }
  }

  // The person selects another behaviour: the tree takes the focus first.
  ASSERT_TRUE(host->m_btnAdd.UserFocus());
  auto user = NewBehavior("RightClick", 0, "Pipes");
  GiveCommand(*user, "CommandUser", "m#f[a]");
  Show(user);
  Strip().SelectKey("Command");
  // Opening a cell of the second behaviour is the moment at which a left-over editor text would be
  // stored in it.
  ASSERT_TRUE(Grid().UserClickCell(host->CtrlManager()->GetRow("Parameter2"), 1));
  EXPECT_EQ("m#f[a]", ParameterOf(*CommandOf(*user)));
  EXPECT_EQ("P#1#2", StoredParameter());
}

// The pane switched to another behaviour without the focus leaving the hidden editor (a keyboard
// accelerator): the editor's "1" belongs to the behaviour it was opened on, not to the next one
// whose tab the person clicks.
TEST_F(InfoBehaviorNumberedRowsTest, a_hidden_editor_keeps_its_value_from_the_next_behaviour) {
  host->m_btnAdd.OnClick = [this] { panel->ClickOnAdd(); };
  ShowCommand("CommandExecuteProcedure", "P#1#2");
  EnterRow(host->CtrlManager()->GetRow("Argument1"));
  ASSERT_TRUE(host->m_btnAdd.UserClick());
  ui::TextBox& editor = host->m_infTxtBox;
  ASSERT_TRUE(editor.HasFocus());
  ASSERT_EQ("1", editor.Text());

  auto user = NewBehavior("RightClick", 0, "Pipes");
  GiveCommand(*user, "CommandUser", "m#f[a]");
  Show(user);
  Strip().SelectKey("Command");
  // These two conditions make the case: the editor is hidden but still has the focus, so the tab
  // click below is what takes the focus from it.
  ASSERT_TRUE(editor.HasFocus());
  ASSERT_FALSE(editor.Visible());
  ASSERT_TRUE(Strip().UserClickTab(TabList().Item(1)));
  EXPECT_EQ("m#f[a]", ParameterOf(*CommandOf(*user)));
  EXPECT_EQ("P#1#2", StoredParameter());
  EXPECT_FALSE(host->m_infTxtBox.Visible());
}

TEST_F(InfoBehaviorNumberedRowsTest, a_toggle_pair_goes_to_the_group_of_the_selected_row) {
  const struct {
    int32_t selected;
    // The row expected for the new "Element Type2" label, right after the existing pair of the
    // chosen half.
    int32_t pairRow;
  } cases[] = {{3, 5}, {8, 10}};
  // Each half starts with five rows, 0 to 4 and 5 to 9. Row 3 lies in the first, so its new pair
  // starts at 5 and pushes Deactivate down to 7. Row 8 lies in the second, so its pair starts at
  // 10 and Deactivate stays at 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    ShowCommand("CommandTogglePropertyState", "");
    ASSERT_EQ(10, Grid().Rows());
    Grid().SetRowSel(c.selected);
    panel->ClickOnAdd();
    ASSERT_EQ(12, Grid().Rows());
    EXPECT_EQ("Element Type2", Label(c.pairRow));
    EXPECT_EQ("Property2", Label(c.pairRow + 1));
    EXPECT_EQ(c.pairRow == 5 ? 7 : 5, host->CtrlManager()->GetRow("Deactivate"));
  }
}

TEST_F(InfoBehaviorNumberedRowsTest, delete_writes_the_text_without_the_row) {
  // Fixed rows such as the name delete nothing. Either row of a menu item removes caption and
  // command together: row 2 is the command of "A", so only "B" remains. Deleting the last value of
  // CommandUser takes the brackets along. The only pair of a toggle half is emptied to "," instead
  // of removed, which keeps the later fields in place.
  const struct {
    const char* name;
    const char* before;
    int32_t row;
    const char* after;
  } cases[] = {
      {"CommandContainer", "CommandUser#C:\\x\\util.dll#f&&CommandFitAll", 0,
       "CommandUser#C:\\x\\util.dll#f&&CommandFitAll"},
      {"CommandContainer", "CommandUser#C:\\x\\util.dll#f&&CommandFitAll", 2,
       "CommandUser#C:\\x\\util.dll#f"},
      {"CommandPopupMenu", "A#CommandRotate#45&&B#CommandFitAll", 3, "A#CommandRotate#45"},
      {"CommandPopupMenu", "A#CommandRotate#45&&B#CommandFitAll", 2, "B#CommandFitAll"},
      {"CommandExecuteProcedure", "S::P#1#2", 1, "S::P#1#2"},
      {"CommandExecuteProcedure", "S::P#1#2", 3, "S::P#2"},
      {"CommandUser", "m#f[a]", 3, "m#f"},
      {"CommandUser", "m#f[a,b,c]", 4, "m#f[a,c]"},
      {"CommandTogglePropertyState",
       "Owner,Pole#ovraVxEnabled#ovraVxDisplayFilterName#ovraVxDisabled#", 3,
       ",#ovraVxEnabled#ovraVxDisplayFilterName#ovraVxDisabled#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.row));
    ShowCommand(c.name, c.before);
    DeleteRow(c.row);
    EXPECT_EQ(c.after, StoredParameter());
    EXPECT_TRUE(Boxes().empty());
  }
}

TEST_F(InfoBehaviorNumberedRowsTest, a_row_added_then_deleted_leaves_the_text) {
  ShowCommand("CommandContainer", "CommandRotate#45&&CommandFitAll");
  panel->ClickOnAdd();
  // Row 3 exists in the grid alone, so deleting it must not take a stored item along.
  DeleteRow(3);
  EXPECT_EQ("CommandRotate#45&&CommandFitAll", StoredParameter());
  EXPECT_EQ(3, Grid().Rows());
}

TEST_F(InfoBehaviorNumberedRowsTest, the_current_index_is_lowered_on_the_command_tab_only) {
  ShowCommand("CommandUser", "m#f[a]");
  // An index of 0 has nothing below it and must not become negative.
  peer.CurrentIndex() = 0;
  DeleteRow(3);
  EXPECT_EQ(0, peer.CurrentIndex());

  // On tab 3 it is the open item's place.
  ShowCommand("CommandContainer", "CommandFitAll&&CommandUser#m#f[a,b]");
  // The index now says which item the open sub-command is written back to. Lowering it to 1 would
  // point at CommandFitAll instead.
  OpenSubCommand(2);
  DeleteRow(Grid().Rows() - 1);
  EXPECT_EQ(2, peer.CurrentIndex());
  EXPECT_EQ("CommandFitAll&&CommandUser#m#f[a]", StoredParameter());
  EXPECT_EQ("Current Command", SelectedTab());
  EXPECT_EQ("CommandUser", Grid().TextMatrix(0, 1));
}

TEST_F(InfoBehaviorNumberedRowsTest, a_second_level_goes_back_to_its_item) {
  ShowCommand("CommandContainer",
              "CommandOnAllViews#CommandExecuteProcedure#Run#1#2&&CommandFitAll");
  // The first call opens CommandOnAllViews inside the container, the second the procedure inside
  // that one.
  OpenSubCommand(1);
  OpenSubCommand(1);
  ASSERT_EQ("Current Command 2", SelectedTab());
  // Rows 0 to 2 are fixed and row 3 is Argument1, so row 4 is the argument "2". Its removal has to
  // pass through both outer commands to reach the stored text.
  DeleteRow(4);
  EXPECT_EQ("CommandOnAllViews#CommandExecuteProcedure#Run#1&&CommandFitAll", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorNumberedRowsTest, an_empty_first_level_container_keeps_its_name) {
  ShowCommand("CommandOnAllViews", "CommandContainer");
  OpenSubCommand(1);
  ASSERT_EQ("Current Command", SelectedTab());
  // Row 0 is the name row. With no items to write, the inner container is stored as its bare name,
  // without a trailing "#".
  DeleteRow(0);
  EXPECT_EQ("CommandContainer", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer::testing
