// InfoBehavior: saving the sub-command tabs: the edited row into the sub-command held, the
// sub-command put back among the items, and its parents' parameter texts rebuilt.
#include <string>

#include "BehaviorCalls.h"
#include "com/VbError.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/TabStrip.h"
#include "win/Text.h"

namespace designer {

namespace {

// The one command name that is stored with a default field when an on-all-views takes it.
constexpr const char* kOnAllViewsProcedure = "CommandExecuteProcedure";

// An empty holder ends the save with an exception before any cell or parameter text has been
// touched.
IVxCommand& HeldCommand(const com::ComPtr<IVxCommand>& held) {
  if (!held) throw com::VbError(com::kVbObjectNotSet);
  return *held;
}

// The one command of an on-all-views, a procedure with its default field.
std::string OnAllViewsCommandText(const std::string& name) {
  // "CommandExecuteProcedure" becomes "CommandExecuteProcedure#UNDEFINEDPROCEDURE", while
  // "CommandRotate" comes back unchanged. Case is ignored in the test, and the name keeps the
  // letters it came with.
  return win::EqualsNoCase(name, kOnAllViewsProcedure) ? name + "#UNDEFINEDPROCEDURE" : name;
}

// `held` takes `position` among the items, in place of the item there.
void PutBack(CommandCollection& items, const com::ComPtr<IVxCommand>& held, int16_t position) {
  // Tested before the removal, so that a missing command leaves the items as they were.
  if (!held) throw com::VbError(com::kVbObjectNotSet);
  // The item goes out before its successor comes in, so the count stays the same: with three items
  // and position 2 the second is replaced. An empty list only gains the command, as its first
  // item.
  if (items.Count() >= 1) items.Remove(position);
  items.Insert(position < 2 ? 1 : position, held);
}

}  // namespace

// An edit travels upwards: the row into m_CurrentCommand, that command into m_Items, and then the
// text of the behaviour's own command. A container and an on-all-views have rows of their own;
// other commands go through WriteCommandRows, and are put back only when it reports success.
void InfoBehavior::SaveCurrentCommandRow(int32_t row) {
  IVxCommand& current = HeldCommand(m_CurrentCommand);
  const std::string name = panels::NameOf(current);
  if (name == "CommandContainer") {
    if (row >= 1) SaveFirstLevelContainerRow(current, row);
  } else if (name == "CommandOnAllViews") {
    SaveFirstLevelOnAllViewsRow(current, row);
  } else if (WriteCommandRows(CommandTab::CurrentCommand, current, row)) {
    StoreCurrentCommand();
  }
  // Both calls test the behaviour's command by name, so at most one of them writes: the first for
  // a container or a popup menu, the second for an on-all-views. They come last because the
  // sub-command must have its new text by then.
  RebuildBehaviorList();
  StoreOnAllViewsCommand();
}

void InfoBehavior::SaveCurrentCommand2Row(int32_t row) {
  if (WriteCommandRows(CommandTab::CurrentCommand2, HeldCommand(m_CurrentCommand2), row))
    PutBackSecondLevel();
}

// Carries a saved second-level command up through its parents, innermost first. A first-level
// command other than a container takes the formatted item as its whole parameter text; a container
// lists several items, so the single item must not overwrite its text.
void InfoBehavior::PutBackSecondLevel() {
  const std::string item = FormatContainerItem(&HeldCommand(m_CurrentCommand2), "");
  IVxCommand& current = HeldCommand(m_CurrentCommand);
  const std::string currentName = panels::NameOf(current);
  if (currentName != "CommandContainer") StoreParameterText(current, item);
  if (currentName == "CommandContainer" || currentName == "CommandPopupMenu")
    StoreCurrentCommand2();
  const std::string behaviorCommand = BehaviorCommandName();
  if (behaviorCommand == "CommandContainer" || behaviorCommand == "CommandPopupMenu") {
    StoreCurrentCommand();
    RebuildBehaviorList();
  } else if (behaviorCommand == "CommandOnAllViews" && currentName == "CommandContainer") {
    WriteSubContainerText();
  }
  // Formats m_CurrentCommand, so it has to follow the steps that change that command's text.
  StoreOnAllViewsCommand();
}

// Stores the rows as the container's text and parses that text again, so that m_Items and
// m_CurrentCommand2 match what was stored. The items are new objects afterwards; pointers taken
// from the earlier list no longer belong to it.
void InfoBehavior::SaveFirstLevelContainerRow(IVxCommand& container, int32_t row) {
  StoreParameterText(container, ContainerTextFromRows(row, false));
  m_CurrentIndex = BehaviorCalls::ItemPosition(row);
  m_Items.emplace();
  ParseStrippedContainerItems(BehaviorCalls::ParameterOf(container));
  // When the parse gives fewer items than the position, say two for position 3, the command held
  // before stays.
  if (m_Items->Count() >= m_CurrentIndex) m_CurrentCommand2 = m_Items->Item(m_CurrentIndex);
  ui::Tabs& tabs = Tabs().TabList();
  if (CommandHasParameters(Cell(m_CurrentIndex))) {
    if (tabs.Count() == 3) tabs.Add(4, Labels().CurrentCommand2(), Labels().CurrentCommand2());
  } else {
    RemoveTabsAfter(3);
    SelectTabQuietly(3);
  }
  // StoreCurrentCommand2 puts the second-level command back at this position, so it must name the
  // row just saved.
  m_CurrentIndex2 = m_CurrentIndex;
}

void InfoBehavior::SaveFirstLevelOnAllViewsRow(IVxCommand& onAllViews, int32_t row) {
  if (row < 1) {
    StoreCurrentCommand();
    return;
  }
  // The choice goes into the cell first, because the name is then read back from the grid.
  SetCell(row, EditorText(RowEditor::List));
  const std::string name = Cell(1);
  const std::string heldName = m_CurrentCommand2 ? panels::NameOf(*m_CurrentCommand2) : "";
  // The text is replaced when there is none yet, when no command is held or when another one was
  // chosen. Choosing the held command again keeps its parameters; only an empty parameter is given
  // the default text.
  if (BehaviorCalls::ParameterOf(onAllViews).empty() || !m_CurrentCommand2 ||
      !win::EqualsNoCase(heldName, name)) {
    StoreParameterText(onAllViews,
                       name == kOnAllViewsProcedure ? OnAllViewsCommandText(name) : name);
  } else if (BehaviorCalls::ParameterOf(*m_CurrentCommand2).empty()) {
    StoreParameterText(onAllViews, OnAllViewsCommandText(heldName));
  }
  StoreCurrentCommand();
  ui::Tabs& tabs = Tabs().TabList();
  if (CommandHasParameters(name)) {
    if (tabs.Count() == 3) tabs.Add(4, Labels().CurrentCommand2(), Labels().CurrentCommand2());
    // The tab shows the command stored, also when it was shown already.
    if (!m_CurrentCommand2 || heldName != name)
      m_CurrentCommand2 = BehaviorCalls::NewCommand(name, {});
  } else if (tabs.Count() == 4) {
    tabs.Remove(4);
  }
}

void InfoBehavior::RebuildBehaviorList() {
  const std::string behaviorCommand = BehaviorCommandName();
  if (behaviorCommand == "CommandContainer") {
    WriteContainerText();
  } else if (behaviorCommand == "CommandPopupMenu") {
    WritePopupMenuText();
  }
}

// The on-all-views has a single command, so the formatted m_CurrentCommand becomes its whole
// parameter. With none held, the stored text is left alone.
void InfoBehavior::StoreOnAllViewsCommand() {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  if (!command || !m_CurrentCommand || panels::NameOf(*command) != "CommandOnAllViews") return;
  StoreParameterText(*command, FormatContainerItem(m_CurrentCommand.Get(), ""));
}

void InfoBehavior::StoreCurrentCommand() {
  // Below an on-all-views the items are those of its container, which holds no itself.
  if (!m_Items || BehaviorCommandName() == "CommandOnAllViews") return;
  PutBack(*m_Items, m_CurrentCommand, m_CurrentIndex);
}

// Needs no test for an on-all-views: the items below one are its container's, which is where a
// second-level command belongs.
void InfoBehavior::StoreCurrentCommand2() {
  if (!m_Items) return;
  PutBack(*m_Items, m_CurrentCommand2, m_CurrentIndex2);
}

}  // namespace designer
