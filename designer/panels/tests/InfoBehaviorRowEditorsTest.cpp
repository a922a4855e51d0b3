// The row editors of the rows that hold a sub-command: the list of command names, the "..."
// button and the sub-command tabs that follow it, the item the button opens, the host's Add
// and Delete buttons; every other row goes to the grid controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "grid/testing/TestHosts.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using Entries = std::vector<std::string>;

// Most tests enter a row through Enter, then read what the panel left in the host's controls, the
// tabs, the remembered sub-command and the index. Tests that need the real change of rows click
// the grid instead.
class InfoBehaviorRowEditorsTest : public BehaviorPanelTest {
 protected:
  // Enters `row` as the controller does once the row left before hid its buttons.
  ui::Control* Enter(int32_t row) {
    // Without this step a button shown for an earlier row could still be visible, and DotsShown
    // would not tell what this row did.
    host->CtrlManager()->HideInformation();
    LookAt(row, 1);
    return panel->SetEdtControl(row);
  }
  bool DotsShown() { return host->m_infExtensionBtn.Visible(); }
  Entries ListEntries() {
    Entries entries;
    for (int32_t i = 0; i < host->m_infCombo.ListCount(); ++i)
      entries.push_back(host->m_infCombo.List(i));
    return entries;
  }
  bool Lists(const std::string& entry) {
    const Entries entries = ListEntries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }
};

// Row 0 is the name and row n is item n. Row 2 holds CommandRotate with the parameter 45, so
// entering it shows the button and adds tab 3, while Command stays selected until the button is
// pressed.
TEST_F(InfoBehaviorRowEditorsTest, a_container_item_with_parameters_gets_the_button_and_tab_3) {
  ShowCommand("CommandContainer", "CommandFitAll&&CommandRotate#45");
  const std::vector<std::string> rows = Rows();

  EXPECT_EQ(&host->m_infCombo, Enter(2));
  EXPECT_TRUE(DotsShown());
  EXPECT_EQ("Current Command", host->m_infExtensionBtn.ToolTipText());
  EXPECT_EQ((Entries{"General", "Command", "Current Command"}), TabKeys());
  EXPECT_EQ("Command", SelectedTab());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  EXPECT_EQ(2, peer.CurrentIndex());
  // The element's list, without the composite commands.
  EXPECT_TRUE(Lists("CommandRotate"));
  EXPECT_FALSE(Lists("CommandContainer"));
  EXPECT_FALSE(Lists("CommandFitAll"));
  EXPECT_EQ("Add Command", Shown(host->m_btnAdd));

  // A command without parameters: no button, the sub-command tabs go, the rows stay.
  TabList().Add(4, "Current Command 2", "Current Command 2");
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_FALSE(DotsShown());
  EXPECT_EQ((Entries{"General", "Command"}), TabKeys());
  EXPECT_EQ("Command", SelectedTab());
  EXPECT_FALSE(peer.SkipDisplay());
  EXPECT_EQ(rows, Rows());
  // A row without the button moves the index but leaves the current command: index 1 now stands
  // beside item 2, so neither can be derived from the other.
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  EXPECT_EQ(1, peer.CurrentIndex());

  // The name row: the controller's text box, and the position 0.
  EXPECT_EQ(&host->m_infTxtBox, Enter(0));
  EXPECT_EQ(0, peer.CurrentIndex());
}

TEST_F(InfoBehaviorRowEditorsTest, the_grid_leaves_the_button_behind_with_the_row) {
  // Items the element's list offers: entering a row commits a value the list lacks.
  ShowCommand("CommandContainer", "CommandSelectElement&&CommandRotate#45");
  const std::vector<std::string> rows = Rows();
  // UserClickCell goes through the grid's own change of row, so the button has to disappear
  // without the help of Enter.
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  EXPECT_TRUE(DotsShown());
  EXPECT_TRUE(host->m_infCombo.Visible());
  EXPECT_EQ(3, TabList().Count());
  ASSERT_TRUE(Grid().UserClickCell(1, 1));
  EXPECT_FALSE(DotsShown());
  EXPECT_TRUE(host->m_infCombo.Visible());
  EXPECT_EQ(2, TabList().Count());
  EXPECT_EQ(rows, Rows());
  // The button opens the item of the row entered last.
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  host->m_infExtensionBtn.UserClick();
  EXPECT_EQ("Current Command", SelectedTab());
  EXPECT_EQ((Entries{"Current Command Name|CommandRotate", "Parameter|45"}), Rows());
}

// Guards the value the list does not offer, which entering its row replaced by "".
TEST_F(InfoBehaviorRowEditorsTest, moving_through_items_keeps_one_the_list_does_not_offer) {
  ShowCommand("CommandContainer", "CommandFit&&CommandRotate#45&&CommandCopy");
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  // If the list offered CommandFit, the loop would prove nothing about values outside it.
  ASSERT_FALSE(Lists("CommandFit"));
  // Starting in row 2, this path enters and leaves row 1, and the click after the loop leaves it
  // once more; each time CommandFit has to survive.
  for (int32_t row : {1, 2, 3, 1}) {
    ASSERT_TRUE(Grid().UserClickCell(row, 1));
    EXPECT_EQ(Grid().TextMatrix(row, 1), host->m_infCombo.Text());
  }
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  EXPECT_EQ("CommandFit&&CommandRotate#45&&CommandCopy", StoredParameter());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorRowEditorsTest, on_all_views_offers_composites_but_never_itself) {
  // The stored text names a container with the parameter CommandFitAll, so the button appears. The
  // bare CommandPopupMenu further down has no parameter: no button, and the tabs added by hand are
  // closed.
  ShowCommand("CommandOnAllViews", "CommandContainer#CommandFitAll");
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_TRUE(Lists("CommandContainer"));
  EXPECT_TRUE(Lists("CommandPopupMenu"));
  EXPECT_FALSE(Lists("CommandOnAllViews"));
  EXPECT_TRUE(DotsShown());
  EXPECT_EQ("Edit", host->m_infExtensionBtn.ToolTipText());
  EXPECT_EQ(3, TabList().Count());

  ShowCommand("CommandOnAllViews", "CommandPopupMenu");
  AddSubCommandTabs();
  Enter(1);
  EXPECT_FALSE(DotsShown());
  EXPECT_EQ(2, TabList().Count());
}

TEST_F(InfoBehaviorRowEditorsTest, popup_rows_take_captions_in_unicode_and_remember_the_item) {
  ShowCommand("CommandPopupMenu",
              "A#CommandFitAll&&B#CommandRotate#45&&C#CommandCopy&&D#CommandFitAll");
  // An item takes two rows: item n has its caption in row 2n-1 and its command in row 2n. On a
  // caption the index is half the row, with halves going to the even number: rows 1, 3, 5 and 7
  // give 0, 2, 2 and 4.
  const struct {
    int32_t row;
    int16_t index;
  } captions[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(&host->m_infTxtBoxU, Enter(c.row));
    EXPECT_FALSE(DotsShown());
    EXPECT_EQ(c.index, peer.CurrentIndex());
  }
  EXPECT_EQ(&host->m_infCombo, Enter(4));
  EXPECT_TRUE(DotsShown());
  EXPECT_EQ("Edit", host->m_infExtensionBtn.ToolTipText());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  EXPECT_EQ(2, peer.CurrentIndex());
  EXPECT_EQ(3, TabList().Count());
  // Row 6 is the command of item 3, which has no parameter. The index follows to 3, but the
  // current command is still item 2.
  EXPECT_EQ(&host->m_infCombo, Enter(6));
  EXPECT_FALSE(DotsShown());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  EXPECT_EQ(3, peer.CurrentIndex());
  EXPECT_EQ(&host->m_infTxtBox, Enter(0));
  EXPECT_EQ(0, peer.CurrentIndex());
}

TEST_F(InfoBehaviorRowEditorsTest, a_nested_container_opens_its_items_on_tab_4) {
  // Cut at the first "#", the text is a CommandContainer whose parameter splits at "&&" into
  // CommandOnAllViews#CommandRotate and CommandRotate#45, hence the two items once tab 3 is open.
  GiveCommand(*behavior, "CommandOnAllViews",
              "CommandContainer#CommandOnAllViews#CommandRotate&&CommandRotate#45");
  Show(behavior);
  Strip().SelectKey("Command");
  Enter(1);
  host->m_infExtensionBtn.UserClick();
  ASSERT_EQ("Current Command", SelectedTab());
  ASSERT_EQ(2, peer.Items()->Count());

  // Below a container no composite command gets the button, on-all-views included.
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_FALSE(DotsShown());
  EXPECT_FALSE(Lists("CommandContainer"));
  EXPECT_EQ(3, TabList().Count());
  EXPECT_EQ("Current Command", SelectedTab());
  // At this level the current command follows the row even without a button, unlike on the Command
  // tab, where it keeps the item opened before.
  EXPECT_EQ(peer.Items()->Item(1), peer.CurrentCommand2());
  EXPECT_EQ("Add Command", host->m_btnAdd.Caption());
  EXPECT_TRUE(host->m_btnAdd.Visible());

  EXPECT_EQ(&host->m_infCombo, Enter(2));
  EXPECT_TRUE(DotsShown());
  EXPECT_EQ("Edit", host->m_infExtensionBtn.ToolTipText());
  // Entering the row adds tab 4 but does not select it; the press of the button does.
  EXPECT_EQ(4, TabList().Count());
  EXPECT_EQ("Current Command", SelectedTab());
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand2());
  host->m_infExtensionBtn.UserClick();
  EXPECT_EQ("Current Command 2", SelectedTab());
  EXPECT_EQ((Entries{"Current Command Name 2|CommandRotate", "Parameter|45"}), Rows());
}

TEST_F(InfoBehaviorRowEditorsTest, an_undefined_behaviour_lists_every_command_in_a_container) {
  behavior = NewBehavior("OnInitApplication", 6, "");
  GiveCommand(*behavior, "CommandOnAllViews", "CommandContainer#CommandRotate#45");
  Show(behavior);
  AddSubCommandTabs();
  Strip().SelectKey("Current Command");
  Enter(1);
  // The undefined list holds no rotation; every list with parameters does.
  EXPECT_TRUE(Lists("CommandRotate"));
  EXPECT_TRUE(Lists("CommandFitAll"));
}

TEST_F(InfoBehaviorRowEditorsTest, the_container_item_on_the_command_tab_opens_on_all_views) {
  // The nesting is taken apart one level at a time: the item is CommandOnAllViews with the
  // parameter CommandRotate#10, and that parameter is later read as CommandRotate with 10. As an
  // item on the Command tab CommandOnAllViews gets the button, which it does not get inside a
  // nested container.
  ShowCommand("CommandContainer", "CommandOnAllViews#CommandRotate#10");
  Enter(1);
  EXPECT_TRUE(DotsShown());
  host->m_infExtensionBtn.UserClick();
  ASSERT_EQ("Current Command", SelectedTab());
  EXPECT_EQ((Entries{"Current Command Name|CommandOnAllViews", "Command Name|CommandRotate"}),
            Rows());

  // Its command is loaded from its text when its row is entered.
  EXPECT_EQ(&host->m_infCombo, Enter(1));
  EXPECT_TRUE(DotsShown());
  EXPECT_EQ(4, TabList().Count());
  ASSERT_TRUE(peer.CurrentCommand2());
  EXPECT_EQ("CommandRotate", NameOf(*peer.CurrentCommand2()));
  EXPECT_EQ("10", ParameterOf(*peer.CurrentCommand2()));
  // Below a container the composites are not offered.
  EXPECT_FALSE(Lists("CommandContainer"));
  EXPECT_FALSE(Lists("CommandOnAllViews"));
  EXPECT_FALSE(host->m_btnAdd.Visible());

  // The name row gets no editor and closes tab 4.
  EXPECT_EQ(nullptr, Enter(0));
  EXPECT_EQ(3, TabList().Count());
}

TEST_F(InfoBehaviorRowEditorsTest, on_all_views_loads_its_command_when_its_row_is_entered) {
  ShowCommand("CommandOnAllViews", "CommandRotate#45");
  EXPECT_EQ(nullptr, peer.CurrentCommand());
  Enter(1);
  ASSERT_TRUE(peer.CurrentCommand());
  EXPECT_EQ("CommandRotate", NameOf(*peer.CurrentCommand()));
  EXPECT_EQ("45", ParameterOf(*peer.CurrentCommand()));

  // A command already held is not loaded again from the text. Showing the behaviour anew drops the
  // held command, so it is put back by hand; Enter must then keep CommandRotate although the text
  // now says CommandFitAll.
  const com::ComPtr<IVxCommand> held = peer.CurrentCommand();
  ShowCommand("CommandOnAllViews", "CommandFitAll");
  peer.CurrentCommand() = held;
  Enter(1);
  EXPECT_EQ(held, peer.CurrentCommand());
}

TEST_F(InfoBehaviorRowEditorsTest, numbered_rows_show_the_hosts_add_and_delete_buttons) {
  const struct {
    const char* tab;
    const char* command;
    bool buttons;
  } cases[] = {
      {"Current Command", "CommandUser", true},
      {"Current Command", "CommandContainer", true},
      {"Current Command", "CommandRotate", false},
      {"Current Command 2", "CommandUser", true},
      {"Current Command 2", "CommandTogglePropertyState", true},
      {"Current Command 2", "CommandRotate", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.command);
    GiveCommand(*behavior, "CommandFitAll");
    Show(behavior);
    AddSubCommandTabs();
    const com::ComPtr<IVxCommand> open = NewCommand(c.command, "");
    // Both levels get the same command, so a case finds it on whichever tab it selects.
    peer.CurrentCommand() = open;
    peer.CurrentCommand2() = open;
    Strip().SelectKey(c.tab);
    // Both are hidden beforehand, so a visible button comes from entering the row.
    host->m_btnAdd.SetVisible(false);
    host->m_btnDelete.SetVisible(false);
    Enter(0);
    EXPECT_EQ(c.buttons, host->m_btnAdd.Visible());
    EXPECT_EQ(c.buttons, host->m_btnDelete.Visible());
  }
}

TEST_F(InfoBehaviorRowEditorsTest, rows_without_a_rule_get_the_controllers_editor_or_none) {
  ShowCommand("CommandRotate", "45");
  AddSubCommandTabs();
  // When editing is refused, the tabs are left as they are and four remain. Once it is allowed,
  // the same row gets its text box and closes both sub-command tabs.
  vxo->editable = false;
  EXPECT_EQ(nullptr, Enter(0));
  EXPECT_EQ(4, TabList().Count());

  vxo->editable = true;
  EXPECT_EQ(&host->m_infTxtBox, Enter(0));
  EXPECT_EQ(2, TabList().Count());
  EXPECT_EQ("Command", SelectedTab());
  EXPECT_FALSE(host->m_btnAdd.Visible());

  // The sub-command's name row has none.
  AddSubCommandTabs();
  peer.CurrentCommand() = NewCommand("CommandRotate", "45");
  Strip().SelectKey("Current Command");
  EXPECT_EQ(nullptr, Enter(0));
  EXPECT_EQ(3, TabList().Count());
  EXPECT_EQ("Current Command", SelectedTab());
  EXPECT_EQ((Entries{"Current Command Name|CommandRotate", "Parameter|45"}), Rows());
}

}  // namespace
}  // namespace designer::testing
