// The sub-command tabs: the rows of the sub-command open on "Current Command" and on
// "Current Command 2", the item taken again, a first-level container's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "grid/testing/TestHosts.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using RowTexts = std::vector<std::string>;

// Fills the panel's state directly, without pressing buttons, and then selects a tab to see which
// rows it draws from that state.
class InfoBehaviorSubCommandTabsTest : public BehaviorPanelTest {
 protected:
  // Shows the behaviour with `command` and opens `open` on the tab `tab`, as the "..."
  // button leaves them.
  void OpenOn(const std::string& tab, const com::ComPtr<IVxCommand>& open,
              const std::string& command = "CommandFitAll", const std::string& parameter = {}) {
    // The order matters: the tabs must exist before one can be selected, and the sub-command must
    // be in place before SelectKey, because selecting the tab is what draws the rows from it. The
    // default CommandFitAll gives the behaviour no nested command of its own.
    GiveCommand(*behavior, command, parameter);
    Show(behavior);
    AddSubCommandTabs();
    (tab == "Current Command" ? peer.CurrentCommand() : peer.CurrentCommand2()) = open;
    Strip().SelectKey(tab);
  }
};

TEST_F(InfoBehaviorSubCommandTabsTest, each_sub_command_shows_its_layout_on_either_tab) {
  // Several rules meet in this table. The prefix "ovraVx" is cut from values, so "ovraVxAbc" shows
  // as "Abc" and "ovraVx" alone as an empty value. "VXG" is cut from an event name in capitals but
  // "vxg" stays. "Owner,Pole" shows its second part first, as the element type.
  // CommandInitialPosition shows its second value in the first row below the name. The label of
  // the name row depends on both the command and the tab.
  const struct {
    const char* tab;
    const char* name;
    const char* parameter;
    // Expected rows as "label|value", top to bottom. An empty list means that the command has no
    // layout on that tab; names are matched by case, so "commandrotate" has none.
    RowTexts rows;
    // Caption of the add button, or empty when no add button is expected. The delete button's
    // caption is derived from it below.
    const char* addButton;
  } cases[] = {
      {"Current Command",
       "CommandRotate",
       "45",
       {"Current Command Name|CommandRotate", "Parameter|45"},
       ""},
      {"Current Command 2",
       "CommandRotate",
       "45",
       {"Current Command Name 2|CommandRotate", "Parameter|45"},
       ""},
      {"Current Command 2",
       "CommandRepaint",
       "ovraVxAbc",
       {"Current Command Name 2|CommandRepaint", "Parameter|Abc"},
       ""},
      {"Current Command",
       "CommandOnLegendEntry",
       "ovraVxAbc",
       {"Current Command Name|CommandOnLegendEntry", "Parameter|Abc"},
       ""},
      {"Current Command",
       "CommandSymmetry",
       "ovraVx",
       {"Current Command Name|CommandSymmetry", "Parameter|"},
       ""},
      {"Current Command",
       "CommandSetPropertyState",
       "Owner,Pole#ovraVxEnabled#ovraVxDisplayPropertyValue",
       {"Name|CommandSetPropertyState", "Element Type|Pole", "Property Name|Owner",
        "Status|Enabled", "Label Display Mode|PropertyValue"},
       ""},
      {"Current Command 2",
       "CommandSetPropertyState",
       "Owner,Pole#ovraVxEnabled#ovraVxDisplayPropertyValue",
       {"Current Command 2|CommandSetPropertyState", "Element Type|Pole", "Property Name|Owner",
        "Status|Enabled", "Label Display Mode|PropertyValue"},
       ""},
      {"Current Command",
       "CommandDelegate",
       "ovraVxMetaTypeView#Main#VXGOnLoadDiagram",
       {"Current Command Name|CommandDelegate", "MetaType|View", "Type|Main",
        "Event Name|OnLoadDiagram"},
       ""},
      {"Current Command 2",
       "CommandDelegate",
       "ovraVxMetaTypeView#Main#vxgonloaddiagram",
       {"Current Command Name|CommandDelegate", "MetaType|View", "Type|Main",
        "Event Name|vxgonloaddiagram"},
       ""},
      {"Current Command 2",
       "CommandExecuteProcedure",
       "Tools::Run#12#abc",
       {"Current Command Name|CommandExecuteProcedure", "ProcedureSet|Tools", "Procedure Name|Run",
        "Argument1|12", "Argument2|abc"},
       "Add Parameter"},
      {"Current Command",
       "CommandSeparateOverlappingLink",
       "1#2#3",
       {"Name|CommandSeparateOverlappingLink", "D1|1", "D2|2", "D3|3"},
       ""},
      {"Current Command",
       "CommandInitialPosition",
       "ovraVxDB#ovraVxCenter",
       {"Current Command Name|CommandInitialPosition", "Mode Set|Center", "Mode Not Set|DB"},
       ""},
      {"Current Command",
       "CommandUser",
       "util.dll#Compute[1]",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1"},
       "Add Parameter"},
      {"Current Command",
       "CommandOnAllViews",
       "CommandExecuteProcedure#Tools::Run",
       {"Current Command Name|CommandOnAllViews", "Command Name|CommandExecuteProcedure"},
       ""},
      // No layout: the grid is shown without a row.
      {"Current Command", "CommandFitAll", "", {}, ""},
      {"Current Command", "CommandPopupMenu", "Fit#CommandFitAll", {}, ""},
      {"Current Command", "commandrotate", "45", {}, ""},
      {"Current Command 2", "CommandContainer", "CommandFitAll", {}, ""},
      {"Current Command 2", "CommandOnAllViews", "CommandRotate#45", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.name);
    OpenOn(c.tab, NewCommand(c.name, c.parameter));
    EXPECT_EQ(c.rows, Rows());
    // Holds for the cases without rows too: an open sub-command shows the grid even when there is
    // nothing to list.
    EXPECT_TRUE(Grid().Visible());
    const std::string add = c.addButton;
    EXPECT_EQ(add, Shown(host->m_btnAdd));
    // Cutting the three letters of "Add" from "Add Parameter" leaves " Parameter", which gives
    // "Delete Parameter". The two buttons are thus expected to appear and vanish together.
    EXPECT_EQ(add.empty() ? "" : "Delete" + add.substr(3), Shown(host->m_btnDelete));
  }
}

TEST_F(InfoBehaviorSubCommandTabsTest, no_sub_command_open_leaves_the_grid_hidden) {
  for (const char* tab : {"Current Command", "Current Command 2"}) {
    SCOPED_TRACE(tab);
    // The behaviour holds a plain CommandFitAll here, so there is no nested command from which the
    // panel could fill the empty slot.
    OpenOn(tab, nullptr);
    EXPECT_FALSE(Grid().Visible());
  }
}

TEST_F(InfoBehaviorSubCommandTabsTest, the_first_level_takes_the_item_at_the_current_index_again) {
  // Three items, of which the second is a CommandRotate with 45. The command held below has the
  // same name but 90, so the value shown tells which of the two was used.
  const char* items = "CommandFitAll&&CommandRotate#45&&CommandExecuteProcedure#Run";
  GiveCommand(*behavior, "CommandContainer", items);
  Show(behavior);
  AddSubCommandTabs();
  peer.CurrentCommand() = NewCommand("CommandRotate", "90");
  // Positions count from one, so 2 means CommandRotate#45.
  peer.CurrentIndex() = 2;
  Strip().SelectKey("Current Command");
  EXPECT_EQ((RowTexts{"Current Command Name|CommandRotate", "Parameter|45"}), Rows());
  // Compares the pointers: the panel must hold the container's own item and not an equal copy, so
  // that edits reach the item.
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());

  // A position outside the items takes nothing; the procedure is shown as held.
  const struct {
    int16_t index;
    // Index 7 lies beyond the three items. In the second case index 2 does name an item, the
    // CommandRotate, yet the held procedure must not be exchanged for it.
    const char* name;
    const char* parameter;
  } keptCases[] = {{7, "CommandRotate", "90"}, {2, "CommandExecuteProcedure", "Tools::Run"}};
  for (const auto& c : keptCases) {
    SCOPED_TRACE(c.name);
    const com::ComPtr<IVxCommand> held = NewCommand(c.name, c.parameter);
    peer.CurrentCommand() = held;
    peer.CurrentIndex() = c.index;
    // Selecting the tab again makes the panel decide anew between the held command and the item at
    // the index.
    Strip().SelectKey("Current Command");
    EXPECT_EQ(held, peer.CurrentCommand());
  }
  // The last case is still on show. "Tools" comes from the held Tools::Run; neither the
  // CommandRotate at index 2 nor the plain Run of the third item would give it.
  EXPECT_EQ("ProcedureSet|Tools", Rows()[1]);
}

TEST_F(InfoBehaviorSubCommandTabsTest, on_all_views_shows_its_own_command_whatever_the_index) {
  // The nested text splits at its first "#" into the name CommandRotate and the parameter 45,
  // which the next checks read back.
  GiveCommand(*behavior, "CommandOnAllViews", "CommandRotate#45");
  Show(behavior);
  AddSubCommandTabs();
  // Nothing opened yet: the command is read from the behaviour's text.
  Strip().SelectKey("Current Command");
  ASSERT_TRUE(peer.CurrentCommand());
  EXPECT_EQ("CommandRotate", NameOf(*peer.CurrentCommand()));
  EXPECT_EQ("45", ParameterOf(*peer.CurrentCommand()));
  EXPECT_EQ((RowTexts{"Current Command Name|CommandRotate", "Parameter|45"}), Rows());

  // The container items a first-level container left in m_Items are not its items.
  peer.Items().emplace();
  // Leaves two items with the same name as the held command, so a lookup by index 2 and name would
  // find 20. Seeing 90 afterwards proves that the items were not consulted.
  peer.ParseContainerItems("CommandRotate#10&&CommandRotate#20");
  const com::ComPtr<IVxCommand> held = NewCommand("CommandRotate", "90");
  peer.CurrentCommand() = held;
  peer.CurrentIndex() = 2;
  Strip().SelectKey("Current Command");
  EXPECT_EQ(held, peer.CurrentCommand());
  EXPECT_EQ((RowTexts{"Current Command Name|CommandRotate", "Parameter|90"}), Rows());
}

TEST_F(InfoBehaviorSubCommandTabsTest, an_empty_toggle_sub_command_holds_a_separator_afterwards) {
  // Ten rows in two blocks of five. The headings "Activate" and "Deactivate" stand in rows 0 and
  // 5, which is why the style checks below look at rows 5 and 6.
  const RowTexts empty{
      "Activate|",   "Status|", "Label Display Mode|", "Element Type1|", "Property1|",
      "Deactivate|", "Status|", "Label Display Mode|", "Element Type1|", "Property1|"};
  for (const char* tab : {"Current Command", "Current Command 2"}) {
    SCOPED_TRACE(tab);
    const com::ComPtr<IVxCommand> toggle = NewCommand("CommandTogglePropertyState", "");
    OpenOn(tab, toggle);
    // Displaying the tab changes the command itself: its empty parameter becomes the bare
    // separator, seen through the test's own pointer.
    EXPECT_EQ("#", ParameterOf(*toggle));
    EXPECT_EQ(empty, Rows());
    EXPECT_EQ("Add Parameter", Shown(host->m_btnAdd));
    // The labels styled as on the Command tab, the values cleared of the reset's alignment.
    EXPECT_TRUE(LookAt(5, 0).bold);
    // Row 6 is the "Status" row under "Deactivate": its label in column 0 is right-aligned, while
    // its value in column 1 has the general alignment.
    EXPECT_EQ(ui::flexAlignRightCenter, LookAt(6, 0).alignment);
    EXPECT_EQ(ui::flexAlignGeneral, LookAt(6, 1).alignment);
  }
}

TEST_F(InfoBehaviorSubCommandTabsTest, a_first_level_container_shows_its_items_and_holds_them) {
  const com::ComPtr<IVxCommand> container =
      NewCommand("CommandContainer", "CommandFitAll&&CommandRotate#45");
  // The behaviour's text, with the item "x", differs on purpose from the container opened below,
  // so the rows show that the open command is what gets parsed.
  OpenOn("Current Command", nullptr, "CommandOnAllViews", "CommandContainer#x");
  // Position of the item to select within the first-level container. It must be set before the tab
  // is selected, which reads it to place the cursor.
  peer.CurrentIndex2() = 2;
  peer.CurrentCommand() = container;
  Strip().SelectKey("Current Command");
  EXPECT_EQ((RowTexts{"Command Name|CommandContainer", "Command1|CommandFitAll",
                      "Command2|CommandRotate"}),
            Rows());
  // A fatal check, because the next lines dereference the collection and take its items by
  // position.
  ASSERT_TRUE(peer.Items());
  ASSERT_EQ(2, peer.Items()->Count());
  EXPECT_EQ("CommandFitAll", NameOf(*peer.Items()->Item(1)));
  EXPECT_EQ("45", ParameterOf(*peer.Items()->Item(2)));
  // The cursor stands on the second item's value: row 2 because row 0 is the container's name,
  // column 1 because column 0 holds labels.
  EXPECT_EQ(2, Grid().Row());
  EXPECT_EQ(1, Grid().Col());
  EXPECT_TRUE(Grid().HasFocus());
  EXPECT_EQ("Add Command", Shown(host->m_btnAdd));
  EXPECT_EQ("Delete Command", Shown(host->m_btnDelete));
  // Parsing the items must not replace the open command by one of them.
  EXPECT_EQ(container, peer.CurrentCommand());

  // With no items the grid still offers one blank "Command1" row to type in, but the collection
  // stays empty: the blank row is not counted as an item.
  ASSERT_EQ(S_OK, container->SetParameter(""));
  Strip().SelectKey("Current Command");
  EXPECT_EQ((RowTexts{"Command Name|CommandContainer", "Command1|"}), Rows());
  EXPECT_EQ(0, peer.Items()->Count());
}

}  // namespace
}  // namespace designer::testing
