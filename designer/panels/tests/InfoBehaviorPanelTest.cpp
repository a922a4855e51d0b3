// The behaviour panel's frame: tabs, the General rows, the Command tab's start, the skip flag,
// the row helpers and the "..." button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "com/Object.h"
#include "grid/testing/TestHosts.h"
#include "ui/CommandButton.h"
#include "ui/StdFont.h"

namespace designer::testing {
namespace {

using RowTexts = std::vector<std::string>;

// A behaviour of a model that hands out a meta type outside 0 to 6.
class OddMetaTypeBehavior : public com::ComObject<IVxBehavior> {
 public:
  HRESULT EventName(com::Bstr* name) override {
    *name = com::Bstr("LeftClick");
    return S_OK;
  }
  HRESULT SetEventName(const com::Bstr&) override { return E_NOTIMPL; }
  // No label belongs to 7, so the General rows show MetaType with an empty value for this
  // behaviour.
  HRESULT MetaType(LONG* metaType) override {
    *metaType = 7;
    return S_OK;
  }
  HRESULT SetMetaType(LONG) override { return E_NOTIMPL; }
  HRESULT ObjectTypeName(com::Bstr* name) override {
    *name = com::Bstr("Pipes");
    return S_OK;
  }
  HRESULT SetObjectTypeName(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT Command(IVxCommand** command) override {
    *command = nullptr;
    return S_FALSE;
  }
  HRESULT SetCommand(IVxCommand*) override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
};

class InfoBehaviorPanelTest : public BehaviorPanelTest {};

// Each case shows one behaviour, selects a tab, then shows another. The Command tab stays selected
// when the new behaviour has a command; without one, or from a sub-command tab, the panel goes to
// General.
TEST_F(InfoBehaviorPanelTest, a_new_behaviour_keeps_the_command_tab_and_falls_back_to_general) {
  auto withCommand = NewBehavior("RightClick", 0, "Pipes");
  GiveCommand(*withCommand, "CommandFitAll");
  GiveCommand(*behavior, "CommandCopy");
  auto withoutCommand = NewBehavior("LeftDblClick", 0, "Pipes");
  const struct {
    const char* selectedBefore;
    com::ComPtr<IVxBehavior> shown;
    const char* opensOn;
    RowTexts rows;
  } cases[] = {
      {"Command", withCommand, "Command", {"Name|CommandFitAll"}},
      {"Command",
       withoutCommand,
       "General",
       {"Event Name|LeftDblClick", "MetaType|Schematic Element", "Object Type Name|Pipes",
        "Command|"}},
      {"Current Command",
       withCommand,
       "General",
       {"Event Name|RightClick", "MetaType|Schematic Element", "Object Type Name|Pipes",
        "Command|CommandFitAll"}},
      {"Current Command 2",
       withCommand,
       "General",
       {"Event Name|RightClick", "MetaType|Schematic Element", "Object Type Name|Pipes",
        "Command|CommandFitAll"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selectedBefore);
    // `behavior` holds CommandCopy, so the Command tab has content to begin with, and the
    // sub-command tabs must exist before one of them can be selected by key.
    Show(behavior);
    AddSubCommandTabs();
    peer.CurrentCommand() = NewCommand("CommandFitAll", "");
    Strip().SelectKey(c.selectedBefore);
    Show(c.shown);
    EXPECT_EQ(c.opensOn, SelectedTab());
    EXPECT_EQ((std::vector<std::string>{"General", "Command"}), TabKeys());
    EXPECT_EQ(c.rows, Rows());
    EXPECT_TRUE(Grid().Visible());
  }
}

TEST_F(InfoBehaviorPanelTest, the_command_tab_of_a_behaviour_without_command_stays_hidden) {
  Show(behavior);
  // 7 is a marker: selecting the tab must not write a help id, and the resize count must not move.
  // When a command is there, the same selection writes 1352 and resizes once.
  peer.SetHelpContextIds(7);
  const int resizes = host->resizes;
  Strip().SelectKey("Command");
  EXPECT_FALSE(Grid().Visible());
  EXPECT_EQ(7, Grid().HelpContextID());
  EXPECT_EQ(resizes, host->resizes);
}

TEST_F(InfoBehaviorPanelTest, the_tabs_are_bold_and_the_hosts_list_buttons_hidden) {
  // The buttons are turned on and the bold font off first, so that the later checks see the work
  // of Show and not the starting state.
  for (ui::CommandButton* button :
       {&host->m_btnAdd, &host->m_btnDelete, &host->m_btnEdit, &host->m_btnAddFlag})
    button->SetVisible(true);
  Strip().Font().bold = false;
  Show(behavior);
  EXPECT_TRUE(Strip().Font().bold);
  for (ui::CommandButton* button :
       {&host->m_btnAdd, &host->m_btnDelete, &host->m_btnEdit, &host->m_btnAddFlag})
    EXPECT_FALSE(button->Visible()) << button->Name();

  // A host without list buttons.
  PoleHost pole(vxo, project);
  pole.Show();
  pole.CtrlManager()->SetInfo(panel);
  panel->Init(pole, behavior);
  EXPECT_EQ("Event Name", pole.m_grid.TextMatrix(0, 0));
  EXPECT_TRUE(pole.m_grid.Visible());
}

// A leading VXG is cut from the event name in exactly these letters: VXGOnLoadDiagram shows as
// OnLoadDiagram, while vxgOnLoadDiagram stays whole. The command name is shown as stored, even in
// letters the Command tab does not recognise.
TEST_F(InfoBehaviorPanelTest, general_rows_show_the_behaviour_as_stored) {
  auto loadEvent = NewBehavior("VXGOnLoadDiagram", 1, "");
  auto otherCase = NewBehavior("vxgOnLoadDiagram", 3, "Pipes");
  GiveCommand(*otherCase, "commandfitall");
  com::ComPtr<OddMetaTypeBehavior> odd;
  ASSERT_EQ(S_OK, com::MakeObject(&odd));
  const struct {
    com::ComPtr<IVxBehavior> shown;
    RowTexts rows;
  } cases[] = {
      {loadEvent,
       {"Event Name|OnLoadDiagram", "MetaType|Schematic Diagram", "Object Type Name|", "Command|"}},
      {otherCase,
       {"Event Name|vxgOnLoadDiagram", "MetaType|View", "Object Type Name|Pipes",
        "Command|commandfitall"}},
      {odd, {"Event Name|LeftClick", "MetaType|", "Object Type Name|Pipes", "Command|"}},
  };
  for (const auto& c : cases) {
    Show(c.shown);
    EXPECT_EQ(c.rows, Rows());
  }
}

// Three rows remain of four: Object Type Name takes row 1, which MetaType would have had. A
// General row therefore has to be found by its label, not by a fixed number.
TEST_F(InfoBehaviorPanelTest, a_hidden_label_leaves_its_row_out_and_the_next_rows_move_up) {
  vxo->hiddenLabels = {"MetaType"};
  Show(behavior);
  EXPECT_EQ((RowTexts{"Event Name|LeftClick", "Object Type Name|Pipes", "Command|"}), Rows());
  EXPECT_TRUE(peer.IsRowVisible("Event Name"));
  EXPECT_FALSE(peer.IsRowVisible("MetaType"));
  EXPECT_EQ(std::make_pair(std::string("InfoBehavior"), std::string("MetaType")),
            vxo->visibilityQuestions.back());
}

// The flag works once: the selection of Command finds it set, leaves the General rows in the grid
// and resets it for the next selection.
TEST_F(InfoBehaviorPanelTest, a_display_right_after_the_skip_flag_only_clears_the_flag) {
  GiveCommand(*behavior, "CommandFitAll");
  Show(behavior);
  const RowTexts general = Rows();
  peer.SkipDisplay() = true;
  Strip().SelectKey("Command");
  EXPECT_EQ(general, Rows());
  EXPECT_FALSE(peer.SkipDisplay());

  // InitTab clears the flag before its own selection.
  ASSERT_EQ(S_OK, behavior->SetEventName("RightClick"));
  peer.SkipDisplay() = true;
  panel->InitTab("General");
  EXPECT_EQ("Event Name|RightClick", Rows().front());
  EXPECT_FALSE(peer.SkipDisplay());
}

// An item row is bold in both columns, and the label under it is right-aligned while its value
// keeps the left alignment. Item1 in row 1 thus changes row 1 and cell (2, 0). Letter case counts:
// item2 in row 3 stays plain.
TEST_F(InfoBehaviorPanelTest, item_rows_are_bold_and_the_next_label_right_aligned) {
  Show(behavior);
  Grid().SetRows(4);
  const char* labels[] = {"Name", "Item1", "Command1", "item2"};
  for (int32_t row = 0; row < 4; ++row) Grid().SetTextMatrix(row, 0, labels[row]);
  peer.FormatItemRows();
  const struct {
    int32_t row, col;
    bool bold;
    int16_t alignment;
  } cells[] = {
      {0, 0, false, ui::flexAlignLeftCenter}, {1, 0, true, ui::flexAlignLeftCenter},
      {1, 1, true, ui::flexAlignLeftCenter},  {2, 0, false, ui::flexAlignRightCenter},
      {2, 1, false, ui::flexAlignLeftCenter}, {3, 0, false, ui::flexAlignLeftCenter},
      {3, 1, false, ui::flexAlignLeftCenter},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    const CellLook look = LookAt(c.row, c.col);
    EXPECT_EQ(c.bold, look.bold);
    EXPECT_EQ(c.alignment, look.alignment);
  }

  // An item row at the end has no next row to align.
  Grid().SetRows(2);
  peer.FormatItemRows();
  EXPECT_TRUE(LookAt(1, 1).bold);
}

// Command names are compared by exact letters: commandfitall gives no row, just like the unknown
// CommandBogus. Even without a row the grid is visible, gets its help id and is resized once; a
// behaviour without a command has its grid hidden instead.
TEST_F(InfoBehaviorPanelTest, the_command_tab_shows_the_name_row_of_a_command_without_fields) {
  const struct {
    const char* command;
    const char* hidden;
    RowTexts rows;
  } cases[] = {
      {"CommandFitAll", "", {"Name|CommandFitAll"}},
      {"CommandFitAll", "Name", {}},
      {"commandfitall", "", {}},
      {"CommandBogus", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + std::string(" ") + c.hidden);
    // The empty text matches none of the labels used here, so it stands for nothing hidden.
    vxo->hiddenLabels = {c.hidden};
    GiveCommand(*behavior, c.command);
    Show(behavior);
    peer.SetHelpContextIds(7);
    const int resizes = host->resizes;
    Strip().SelectKey("Command");
    EXPECT_EQ(c.rows, Rows());
    EXPECT_TRUE(Grid().Visible());
    EXPECT_EQ(1352, Grid().HelpContextID());
    EXPECT_EQ(resizes + 1, host->resizes);
  }
}

// The result is 1 when Name was written in row 0 and 0 when the policy hides the label. The value
// is placed by searching for the label, so in the second half CommandFit lands in row 2 and row 0
// keeps CommandCopy.
TEST_F(InfoBehaviorPanelTest, the_name_row_is_written_in_row_0_and_its_value_by_label) {
  Show(behavior);
  EXPECT_EQ(1, peer.ShowCommandNameRow("CommandCopy"));
  EXPECT_EQ("Name|CommandCopy", Rows().front());
  // A hidden label is not written; the value goes beside the first row that has it.
  vxo->hiddenLabels = {"Name"};
  Grid().SetTextMatrix(0, 0, "Event Name");
  Grid().SetTextMatrix(2, 0, "Name");
  EXPECT_EQ(0, peer.ShowCommandNameRow("CommandFit"));
  EXPECT_EQ("Event Name|CommandCopy", Rows()[0]);
  EXPECT_EQ("Name|CommandFit", Rows()[2]);
}

// The second argument is the first row looked at, itself included. With Event Name in rows 0 and
// 2, a start at 0 finds 0, a start at 1 finds 2 and a start at 3 gives -1. The letters must match
// exactly.
TEST_F(InfoBehaviorPanelTest, find_grid_row_looks_from_the_first_row_on) {
  Show(behavior);
  Grid().SetTextMatrix(2, 0, "Event Name");
  EXPECT_EQ(0, peer.FindGridRow("Event Name", 0));
  EXPECT_EQ(2, peer.FindGridRow("Event Name", 1));
  EXPECT_EQ(-1, peer.FindGridRow("Event Name", 3));
  EXPECT_EQ(-1, peer.FindGridRow("event name", 0));
}

TEST_F(InfoBehaviorPanelTest, move_edit_control_shows_the_editor_of_its_kind) {
  Show(behavior);
  ui::Control* editors[] = {&host->m_infEditableCombo, &host->m_infTxtBox, &host->m_infTxtBoxU,
                            &host->m_infCombo};
  // Kinds 1 to 4 stand for the editors in the order of the array, so kind 3 shows editors[2]; 0
  // and 5 lie just outside and show none.
  for (int32_t kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    // An editor left over from the kind before could stay visible and spoil the check.
    host->CtrlManager()->HideInformation();
    Grid().SetRowSel(1);
    peer.MoveEditControl(kind);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(kind == i + 1, editors[i]->Visible()) << i;
  }
}

TEST_F(InfoBehaviorPanelTest, a_row_the_policy_keeps_from_editing_gets_no_editor) {
  GiveCommand(*behavior, "CommandFitAll");
  Show(behavior);
  Strip().SelectKey("Command");
  EXPECT_EQ(&host->m_infTxtBox, panel->GetEdtControl(0));
  EXPECT_EQ(&host->m_infTxtBox, panel->SetEdtControl(0));
  vxo->editable = false;
  EXPECT_FALSE(peer.IsRowEditable("Name"));
  EXPECT_EQ(nullptr, panel->SetEdtControl(0));
}

TEST_F(InfoBehaviorPanelTest, the_extension_button_opens_the_current_item_on_tab_3) {
  GiveCommand(*behavior, "CommandContainer", "CommandFitAll&&CommandRotate#45&&CommandCopy");
  Show(behavior);
  Strip().SelectKey("Command");
  AddSubCommandTabs();
  // Items count from 1, so index 2 is CommandRotate#45. Entering the row normally sets the index;
  // here it is set by hand.
  peer.CurrentIndex() = 2;
  panel->ClickOnExtBtn(2);
  EXPECT_EQ(peer.Items()->Item(2), peer.CurrentCommand());
  EXPECT_EQ("Current Command", SelectedTab());

  // A position outside the items opens nothing.
  Strip().SelectKey("Command");
  peer.CurrentCommand() = nullptr;
  // The row passed is still 2, a valid item, but on this tab the remembered index decides: 5 is
  // past the three items, so neither the current command nor the tab changes.
  peer.CurrentIndex() = 5;
  panel->ClickOnExtBtn(2);
  EXPECT_EQ(nullptr, peer.CurrentCommand());
  EXPECT_EQ("Command", SelectedTab());

  // On the first sub-command the row opens the second level.
  Strip().SelectKey("Current Command");
  // One level down, the row itself becomes the index: row 3 is kept in CurrentIndex2 and the
  // second sub-command tab is selected.
  panel->ClickOnExtBtn(3);
  EXPECT_EQ(3, peer.CurrentIndex2());
  EXPECT_EQ("Current Command 2", SelectedTab());

  // Any other tab: nothing.
  Strip().SelectKey("General");
  panel->ClickOnExtBtn(1);
  EXPECT_EQ("General", SelectedTab());
  EXPECT_EQ(3, peer.CurrentIndex2());
}

TEST_F(InfoBehaviorPanelTest, the_command_of_on_all_views_opens_from_its_text) {
  GiveCommand(*behavior, "CommandOnAllViews", "CommandRotate#45");
  Show(behavior);
  Strip().SelectKey("Command");
  AddSubCommandTabs();
  panel->ClickOnExtBtn(1);
  ASSERT_TRUE(peer.CurrentCommand());
  EXPECT_EQ("CommandRotate", NameOf(*peer.CurrentCommand()));
  EXPECT_EQ("45", ParameterOf(*peer.CurrentCommand()));
  EXPECT_EQ("Current Command", SelectedTab());
  EXPECT_TRUE(Grid().Visible());

  // No sub-command outlives the behaviour it was opened for.
  peer.CurrentCommand2() = NewCommand("CommandFitAll", "");
  Show(NewBehavior("RightClick", 0, "Pipes"));
  EXPECT_EQ(nullptr, peer.CurrentCommand());
  EXPECT_EQ(nullptr, peer.CurrentCommand2());

  // The name alone when the text holds no "#".
  GiveCommand(*behavior, "CommandOnAllViews", "CommandFitAll");
  Show(behavior);
  Strip().SelectKey("Command");
  AddSubCommandTabs();
  panel->ClickOnExtBtn(1);
  EXPECT_EQ("CommandFitAll", NameOf(*peer.CurrentCommand()));
  EXPECT_EQ("", ParameterOf(*peer.CurrentCommand()));
}

TEST_F(InfoBehaviorPanelTest, init_tab_loads_the_items_of_a_composite_command_only) {
  GiveCommand(*behavior, "CommandPopupMenu", "Fit#CommandFitAll&&Copy#CommandCopy");
  Show(behavior);
  ASSERT_TRUE(peer.Items());
  EXPECT_EQ(2, peer.Items()->Count());
  EXPECT_EQ((std::vector<std::string>{"Fit", "Copy"}), peer.Captions().value());

  // Both indexes are set to values other than 0 so that the reset shows. The command is replaced
  // in the model without a new Show, so InitTab has to read it afresh; CommandOnAllViews has no
  // item list, and Items becomes null.
  peer.CurrentIndex() = 1;
  peer.CurrentIndex2() = 2;
  GiveCommand(*behavior, "CommandOnAllViews", "CommandFitAll");
  panel->InitTab("General");
  EXPECT_FALSE(peer.Items());
  EXPECT_EQ(0, peer.CurrentIndex());
  EXPECT_EQ(0, peer.CurrentIndex2());
}

}  // namespace
}  // namespace designer::testing
