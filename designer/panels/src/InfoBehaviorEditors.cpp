// InfoBehavior: the row editors. A row that holds a sub-command (an item of a container or
// popup menu, the command of "CommandOnAllViews") gets the list of command names and, when the
// sub-command carries parameters, the "..." button that opens it on the next tab; the
// sub-command tabs follow that button.
#include <optional>
#include <string_view>

#include "BehaviorCalls.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// The commands with numbered rows, for which the host's Add and Delete buttons show; the
// second level holds no composite command.
constexpr std::string_view kCommandsWithNumberedRows[] = {
    "CommandUser", "CommandPopupMenu", "CommandTogglePropertyState", "CommandExecuteProcedure",
    "CommandContainer"};
constexpr std::string_view kSubCommandsWithNumberedRows[] = {
    "CommandUser", "CommandExecuteProcedure", "CommandTogglePropertyState"};

// Half a popup menu's row, halves rounded to the even neighbour: its item's position.
int32_t PopupMenuItemOfRow(int32_t row) {
  int32_t half = row / 2;
  if (row % 2 != 0 && half % 2 != 0) ++half;
  return half;
}

void RemoveListEntries(ui::ComboBox& combo, const std::string& entry) {
  for (int32_t i = combo.ListCount() - 1; i >= 0; --i) {
    if (combo.List(i) == entry) combo.RemoveItem(i);
  }
}

}  // namespace

ui::Control* InfoBehavior::SetEdtControl(int32_t rowSel) {
  if (!IsRowEditable(Grid().TextMatrix(rowSel, 0))) return nullptr;
  const std::string key = SelectedTabKey();
  const VXConst& labels = Labels();
  std::optional<CommandTab> tab;
  std::string commandName;
  if (key == labels.CCommand()) {
    tab = CommandTab::Command;
    commandName = BehaviorCommandName();
  } else if (key == labels.CurrentCommand()) {
    tab = CommandTab::CurrentCommand;
    if (m_CurrentCommand) commandName = panels::NameOf(*m_CurrentCommand);
  } else if (key == labels.CurrentCommand2()) {
    tab = CommandTab::CurrentCommand2;
    if (m_CurrentCommand2) commandName = panels::NameOf(*m_CurrentCommand2);
  }
  ui::Control* editor = nullptr;
  if (key == labels.General()) {
    editor = GeneralRowEditor(rowSel);
  } else if (tab) {
    // The composite commands' rows hold sub-commands, the other commands' rows their fields:
    // no command has rules of both sets.
    bool dotsShown = false;
    editor = SubCommandRowEditor(*tab, commandName, rowSel, dotsShown);
    if (!editor) editor = CommandRowEditor(*tab, commandName, rowSel);
    FollowSubCommandButton(*tab, commandName, dotsShown);
  }
  return editor ? editor : Controller().SetEdtControl(rowSel);
}

ui::Control* InfoBehavior::SubCommandRowEditor(CommandTab tab, const std::string& commandName,
                                               int32_t row, bool& dotsShown) {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  const int32_t metaType = BehaviorCalls::MetaTypeOf(*m_Behavior);
  const VXConst& labels = Labels();
  const std::string value = Grid().TextMatrix(row, 1);
  ui::Control* editor = nullptr;
  if (tab == CommandTab::Command && commandName == "CommandContainer") {
    if (row >= 1) {
      editor = PlaceSubCommandList(
          row, {false, true, labels.CurrentCommand(), "Number", metaType, false, false}, dotsShown);
      if (CommandHasParameters(value)) TakeItem(m_CurrentCommand, row);
    }
    // Every row, the name row too, is where the "..." button opens.
    m_CurrentIndex = BehaviorCalls::ItemPosition(Grid().Row());
  } else if (tab == CommandTab::Command && commandName == "CommandPopupMenu") {
    if (row % 2 != 0) {
      // An item's caption.
      MoveEditControl(3);
      editor = Controller().TxtUnicode();
    } else if (row >= 2) {
      editor = PlaceSubCommandList(
          row, {false, true, labels.Edit(), "Number", metaType, false, false}, dotsShown);
      if (CommandHasParameters(value)) TakeItem(m_CurrentCommand, row / 2);
    }
    m_CurrentIndex = BehaviorCalls::ItemPosition(PopupMenuItemOfRow(Grid().Row()));
  } else if (tab == CommandTab::Command && commandName == "CommandOnAllViews") {
    if (Grid().TextMatrix(row, 0) != labels.CommandName()) return nullptr;
    editor = PlaceSubCommandList(row, {true, false, labels.Edit(), "Number", metaType, true, true},
                                 dotsShown);
    // Its command is held only in its text; the "..." button and the saves need it loaded.
    if (CommandHasParameters(value))
      m_CurrentCommand = ParseSubCommand(BehaviorCalls::ParameterOf(*BehaviorCommand()));
  } else if (tab == CommandTab::CurrentCommand && commandName == "CommandContainer" && row >= 1) {
    // An undefined behaviour lists every command with parameters.
    const bool undefined = metaType == 6;
    editor =
        PlaceSubCommandList(row,
                            {false, false, labels.Edit(), undefined ? "AllParameters" : "Number",
                             undefined ? 0 : metaType, false, false},
                            dotsShown);
    if (CommandHasParameters(value)) TakeItem(m_CurrentCommand2, row);
  } else if (tab == CommandTab::CurrentCommand && commandName == "CommandOnAllViews" && row >= 1) {
    const std::string behaviorCommand = BehaviorCommandName();
    const bool belowList =
        behaviorCommand == "CommandPopupMenu" || behaviorCommand == "CommandContainer";
    editor = PlaceSubCommandList(
        row, {false, true, labels.Edit(), "Number", metaType, !belowList, true}, dotsShown);
    if (CommandHasParameters(value) && m_CurrentCommand)
      m_CurrentCommand2 = ParseSubCommand(BehaviorCalls::ParameterOf(*m_CurrentCommand));
  }
  return editor;
}

ui::Control* InfoBehavior::PlaceSubCommandList(int32_t row, const SubCommandList& list,
                                               bool& dotsShown) {
  const std::string value = Grid().TextMatrix(row, 1);
  ControlManager& controller = Controller();
  dotsShown = CommandHasParameters(value) &&
              (list.dotsForContainer || value != "CommandContainer") &&
              (list.dotsForOnAllViews || value != "CommandOnAllViews");
  if (dotsShown) {
    // Placed before the list, which then leaves room for it.
    controller.MoveBtnExt();
    ui::CommandButton& dots = panels::Present(controller.BtnExt());
    dots.SetToolTipText(list.toolTip);
    dots.SetVisible(true);
  }
  ui::ComboBox& combo = panels::Present(controller.cmbList());
  std::string listText = list.listText;
  FillCommandList(listText, combo, list.metaType, list.topLevel);
  if (list.withoutOnAllViews) RemoveListEntries(combo, "CommandOnAllViews");
  MoveEditControl(4);
  return &combo;
}

void InfoBehavior::FollowSubCommandButton(CommandTab tab, const std::string& commandName,
                                          bool dotsShown) {
  const VXConst& labels = Labels();
  ui::TabStrip& strip = Tabs();
  ui::Tabs& tabs = strip.TabList();
  // Back on the tab that stays, with no redisplay: the grid keeps its rows and the editor.
  // The flag is cleared after, also for a strip that raised no click.
  const auto reselect = [&](int32_t index) {
    m_SkipDisplay = true;
    strip.SelectIndex(index);
    m_SkipDisplay = false;
  };
  if (tab == CommandTab::Command) {
    if (dotsShown) {
      if (tabs.Count() < 3) tabs.Add(3, labels.CurrentCommand(), labels.CurrentCommand());
    } else {
      while (tabs.Count() > 2) tabs.Remove(tabs.Count());
      reselect(2);
    }
  } else if (tab == CommandTab::CurrentCommand) {
    if (dotsShown) {
      if (tabs.Count() < 4) tabs.Add(4, labels.CurrentCommand2(), labels.CurrentCommand2());
    } else {
      if (tabs.Count() == 4) tabs.Remove(4);
      reselect(3);
    }
  }
  const bool numberedRows =
      tab == CommandTab::CurrentCommand2
          ? BehaviorCalls::IsNamedIn(commandName, kSubCommandsWithNumberedRows)
          : BehaviorCalls::IsNamedIn(commandName, kCommandsWithNumberedRows);
  if (!numberedRows) return;
  IContainer& host = Host();
  BehaviorCalls::SetHostButtonVisible(host.BtnAdd(), true);
  BehaviorCalls::SetHostButtonVisible(host.BtnDelete(), true);
}

}  // namespace designer
