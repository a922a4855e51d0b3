// InfoBehavior: the rows of the sub-command tabs, "Current Command" and "Current Command 2". A
// sub-command shows the layout the Command tab gives the same command, with the tab's own name
// row; the commands with one field show it on a "Parameter" row.
#include <string_view>

#include "BehaviorCalls.h"
#include "com/ComError.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoBehavior.h"
#include "ui/HFlexGrid.h"

namespace designer {

namespace {

// The commands of one field shown as stored, and those whose field is an enumeration keyword.
constexpr std::string_view kOneFieldSubCommands[] = {
    "CommandDelegateSubType", "CommandDigitConnectedLink", "CommandDigitLink", "CommandDigitNode",
    "CommandRotate"};
constexpr std::string_view kOneKeywordSubCommands[] = {"CommandOnLegendEntry", "CommandRepaint",
                                                       "CommandSymmetry", "CommandTileWindows"};

}  // namespace

bool InfoBehavior::ShowCurrentCommand(int32_t& row) {
  const bool onAllViews = BehaviorCommandName() == "CommandOnAllViews";
  // The one command of a behaviour that runs it on every view is read from its text when
  // nothing opened it yet.
  if (!m_CurrentCommand && onAllViews)
    m_CurrentCommand = ParseSubCommand(BehaviorCalls::ParameterOf(*BehaviorCommand()));
  if (!m_CurrentCommand) return false;
  // That command is no item of m_Items.
  const int16_t position = onAllViews ? int16_t{0} : m_CurrentIndex;
  const std::string name = panels::NameOf(*m_CurrentCommand);
  if (BehaviorCalls::IsNamedIn(name, kOneFieldSubCommands)) {
    row = ShowCurrentCommandRows(position);
  } else if (BehaviorCalls::IsNamedIn(name, kOneKeywordSubCommands)) {
    row = ShowCurrentCommandEnumRows(position);
  } else if (name == "CommandContainer") {
    ShowFirstLevelContainerRows(row);
  } else if (const auto nameLabel = SubCommandNameLabel(name, false)) {
    // A save parses the items again into new objects: the display shows the new one.
    if (name != "CommandExecuteProcedure" && name != "CommandOnAllViews")
      TakeItem(m_CurrentCommand, position);
    ShowSubCommandLayout(*m_CurrentCommand, name, *nameLabel, row);
  }
  return true;
}

bool InfoBehavior::ShowCurrentCommand2(int32_t& row) {
  if (!m_CurrentCommand2) return false;
  const std::string name = panels::NameOf(*m_CurrentCommand2);
  if (BehaviorCalls::IsNamedIn(name, kOneFieldSubCommands)) {
    row = ShowCurrentCommand2Rows();
  } else if (BehaviorCalls::IsNamedIn(name, kOneKeywordSubCommands)) {
    row = ShowCurrentCommand2EnumRows();
  } else if (const auto nameLabel = SubCommandNameLabel(name, true)) {
    ShowSubCommandLayout(*m_CurrentCommand2, name, *nameLabel, row);
  }
  return true;
}

int16_t InfoBehavior::ShowCurrentCommandRows(int16_t position) {
  TakeItem(m_CurrentCommand, position);
  return ShowGenericRows(*m_CurrentCommand, Labels().CurrentCommandName(), false);
}

int16_t InfoBehavior::ShowCurrentCommandEnumRows(int16_t position) {
  TakeItem(m_CurrentCommand, position);
  return ShowGenericRows(*m_CurrentCommand, Labels().CurrentCommandName(), true);
}

int16_t InfoBehavior::ShowCurrentCommand2Rows() {
  return ShowGenericRows(*m_CurrentCommand2, Labels().CurrentCommandName2(), false);
}

int16_t InfoBehavior::ShowCurrentCommand2EnumRows() {
  return ShowGenericRows(*m_CurrentCommand2, Labels().CurrentCommandName2(), true);
}

int16_t InfoBehavior::ShowGenericRows(IVxCommand& command, const std::string& nameLabel,
                                      bool withoutPrefix) {
  const std::string text = BehaviorCalls::ParameterOf(command);
  int32_t rows = 0;
  ShowLabelledRows(
      {{nameLabel, panels::NameOf(command)},
       {Labels().Parameter(), withoutPrefix ? VexloUtils::RemoveEnumPrefix(text) : text}},
      rows);
  return static_cast<int16_t>(rows);
}

std::optional<std::string> InfoBehavior::SubCommandNameLabel(const std::string& commandName,
                                                             bool secondLevel) const {
  const VXConst& labels = Labels();
  if (commandName == "CommandDelegate" || commandName == "CommandExecuteProcedure" ||
      commandName == "CommandInitialPosition")
    return labels.CurrentCommandName();
  if (commandName == "CommandSeparateOverlappingLink") return labels.Name();
  if (commandName == "CommandSetPropertyState")
    return secondLevel ? labels.CurrentCommand2() : labels.Name();
  if (commandName == "CommandTogglePropertyState" || commandName == "CommandUser")
    return std::string();
  // The second level holds no composite command.
  if (commandName == "CommandOnAllViews" && !secondLevel) return labels.CurrentCommandName();
  return std::nullopt;
}

void InfoBehavior::ShowSubCommandLayout(IVxCommand& command, const std::string& name,
                                        const std::string& nameLabel, int32_t& row) {
  if (name == "CommandTogglePropertyState" || name == "CommandUser") {
    // Their rows style their own cells; the others show in the grid's own alignment.
    Grid().Clear();
    if (name == "CommandTogglePropertyState" && BehaviorCalls::ParameterOf(command).empty())
      com::ThrowIfFailed(command.SetParameter("#"));
  }
  ShowCommandLayout(command, name, nameLabel, row);
}

void InfoBehavior::ShowFirstLevelContainerRows(int32_t& row) {
  // Its items, parsed from its text as stored, are the second level.
  m_Items.emplace();
  ParseContainerItems(BehaviorCalls::ParameterOf(*m_CurrentCommand));
  Grid().SetCols(2);
  // Written by position.
  ShowContainerRows({Labels().CommandName(), "CommandContainer", false}, m_CurrentIndex2, row);
}

void InfoBehavior::TakeItem(com::ComPtr<IVxCommand>& held, int32_t position) const {
  if (!m_Items || position < 1 || position > m_Items->Count()) return;
  held = m_Items->Item(static_cast<int16_t>(position));
}

}  // namespace designer
