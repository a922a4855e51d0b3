// InfoBehavior: saving the Command tab: the behaviour's command from its rows, the composite
// commands from their rows and items, and the sub-command tabs that follow them.
#include <string>
#include <vector>

#include "BehaviorCalls.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

// Writes an edited row of the Command tab back into the behaviour's command. The name of the
// stored command picks the route: composite commands have their parameter text rebuilt, while
// other commands pass to WriteCommandRows. For a container or popup menu the text is built from
// the rows and the items parsed earlier, stored, and then parsed again, so that m_Items and
// m_CurrentIndex describe the stored text. That order matters, because the old items supply the
// parameters and escapes the grid does not show.
constexpr const char* kUndefinedProcedureItem = "UNDEFINEDPROCEDURE";
constexpr const char* kUndefinedCaption = "UNDEFINEDNAME";

// The field a new item of a list gets; a procedure only in the behaviour's own lists.
std::string NewItemDefault(const std::string& name, bool withProcedure) {
  // The result starts with "#" so that callers can append it straight to the name, giving
  // "CommandOnLegendEntry#ovraVxSelect".
  if (name == "CommandOnLegendEntry") return "#ovraVxSelect";
  if (name == "CommandDelegate") return "#ovraVxMetaTypeElement";
  if (withProcedure && name == "CommandExecuteProcedure")
    return std::string("#") + kUndefinedProcedureItem;
  return {};
}

// The item a popup-menu save makes current: half the row, halves to the even neighbour, 1
// for 0.
int16_t PopupMenuItemOfSavedRow(int32_t row) {
  int32_t item = row / 2;
  if (row % 2 != 0 && item % 2 != 0) ++item;
  return BehaviorCalls::ItemPosition(item == 0 ? 1 : item);
}

}  // namespace

void InfoBehavior::SaveCommandRow(int32_t row) {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  if (!command) return;
  const std::string name = panels::NameOf(*command);
  if (name == "CommandContainer") {
    SaveContainerRow(*command, row);
  } else if (name == "CommandPopupMenu") {
    SavePopupMenuRow(*command, row);
  } else if (name == "CommandOnAllViews") {
    SaveOnAllViewsRow(*command, row);
  } else {
    WriteCommandRows(CommandTab::Command, *command, row);
  }
}

// Builds the text without storing it. Rows 1 to count belong to parsed items; later rows were
// added in the grid and have no item yet. The edited row takes its text from the open editor,
// because its cell may still show the old value.
std::string InfoBehavior::ContainerTextFromRows(int32_t row, bool behaviorLevel) {
  const CommandCollection& items = Items();
  const int16_t count = items.Count();
  std::string text;
  for (int16_t i = 1; i <= count; ++i) {
    if (row == i) SetCell(i, EditorText(RowEditor::List));
    const std::string shown = Cell(i);
    IVxCommand& item = *items.Item(i);
    const std::string parameter = BehaviorCalls::ParameterOf(item);
    std::string piece = shown;
    // Parameters survive only while the row still shows the item's own name. Picking another
    // command drops them, since they belonged to the former one.
    if (!parameter.empty() && panels::NameOf(item) == shown) {
      const std::string* stored = items.UnchangedText(i, {}, shown, parameter);
      piece = stored ? *stored : shown + "#" + parameter;
    } else if (behaviorLevel && shown == "CommandExecuteProcedure") {
      piece += std::string("#") + kUndefinedProcedureItem;
    }
    BehaviorCalls::AppendItem(text, piece);
  }
  // With two parsed items and five grid rows, rows 3 and 4 are the added ones.
  for (int32_t added = count + 1; added < Grid().Rows(); ++added) {
    if (row == added) SetCell(added, EditorText(RowEditor::List));
    const std::string shown = Cell(added);
    if (behaviorLevel && shown.empty()) continue;
    BehaviorCalls::AppendItem(text, shown + NewItemDefault(shown, behaviorLevel));
  }
  return text;
}

void InfoBehavior::SaveContainerRow(IVxCommand& command, int32_t row) {
  // Its "Name" row is no item.
  if (row < 1) return;
  StoreParameterText(command, ContainerTextFromRows(row, true));
  m_CurrentIndex = BehaviorCalls::ItemPosition(row);
  // The parser appends to m_Items, so it needs an empty collection. The old one had to last until
  // the text above was built from it.
  m_Items.emplace();
  ParseStrippedContainerItems(BehaviorCalls::ParameterOf(command));
  // An added row left empty is not stored, so the row can lie past the last item; m_CurrentCommand
  // then stays as it was.
  if (m_Items->Count() >= m_CurrentIndex) m_CurrentCommand = m_Items->Item(m_CurrentIndex);
  ui::Tabs& tabs = Tabs().TabList();
  if (CommandHasParameters(Cell(m_CurrentIndex))) {
    if (tabs.Count() == 2) tabs.Add(3, Labels().CurrentCommand(), Labels().CurrentCommand());
  } else if (tabs.Count() >= 3) {
    RemoveTabsAfter(2);
    SelectTabQuietly(2);
  }
}

void InfoBehavior::SavePopupMenuRow(IVxCommand& command, int32_t row) {
  if (row < 1) return;
  SetCell(row, EditorText(row % 2 != 0 ? RowEditor::UnicodeTextBox : RowEditor::List));
  const int32_t lastRow = Grid().Rows() - 1;
  // The captions are taken from the grid before the items are compared, so an edited caption no
  // longer matches the stored one and its item is rebuilt.
  std::vector<std::string>& captions = m_Captions.emplace();
  for (int32_t caption = 1; caption <= lastRow; caption += 2)
    captions.push_back(Cell(caption).empty() ? kUndefinedCaption : Cell(caption));
  // Throws instead of reading past the end when there are more items than caption rows.
  const auto captionOf = [&](int32_t item) -> const std::string& {
    if (item < 1 || static_cast<size_t>(item) > captions.size())
      throw com::VbError(com::kVbSubscriptOutOfRange);
    return captions[static_cast<size_t>(item - 1)];
  };
  const CommandCollection& items = Items();
  const int16_t count = items.Count();
  std::string text;
  for (int16_t k = 1; k <= count; ++k) {
    const std::string shown = Cell(2 * k);
    const std::string& caption = captionOf(k);
    IVxCommand& item = *items.Item(k);
    const std::string parameter = BehaviorCalls::ParameterOf(item);
    const bool sameName = panels::NameOf(item) == shown;
    const std::string* stored =
        sameName ? items.UnchangedText(k, caption, shown, parameter) : nullptr;
    // If only the caption changed, name and parameters are kept: "Open#CommandUser#x" recaptioned
    // "Show" becomes "Show#CommandUser#x".
    std::string piece = caption + "#" + shown;
    if (stored) {
      piece = *stored;
    } else if (sameName && !parameter.empty()) {
      piece += "#" + parameter;
    }
    BehaviorCalls::AppendItem(text, piece);
  }
  // Item k has its caption in row 2k - 1 and its command in row 2k, so after two parsed items the
  // first added command is in row 6.
  for (int32_t added = 2 * count + 2; added <= lastRow; added += 2) {
    const std::string shown = Cell(added);
    if (shown.empty()) continue;
    BehaviorCalls::AppendItem(text,
                              captionOf(added / 2) + "#" + shown + NewItemDefault(shown, false));
  }
  StoreParameterText(command, text);
  m_CurrentIndex = PopupMenuItemOfSavedRow(row);
  m_Items.emplace();
  m_Captions.emplace();
  ParsePopupMenuItems(BehaviorCalls::ParameterOf(command));
  if (m_Items->Count() >= m_CurrentIndex) m_CurrentCommand = m_Items->Item(m_CurrentIndex);
  FormatItemRows();
}

void InfoBehavior::SaveOnAllViewsRow(IVxCommand& command, int32_t row) {
  if (row < 1) return;
  SetCell(row, EditorText(RowEditor::List));
  const std::string name = Cell(1);
  const std::string heldName = m_CurrentCommand ? panels::NameOf(*m_CurrentCommand) : "";
  // A different command, or none stored or loaded, stores the bare name without parameters. If the
  // name is unchanged and the held command has parameters, neither branch runs and the stored text
  // stays.
  if (BehaviorCalls::ParameterOf(command).empty() || !m_CurrentCommand || heldName != name) {
    StoreParameterText(command, name);
  } else if (BehaviorCalls::ParameterOf(*m_CurrentCommand).empty()) {
    StoreParameterText(command, heldName);
  }
  ui::Tabs& tabs = Tabs().TabList();
  if (CommandHasParameters(name)) {
    if (tabs.Count() == 2) tabs.Add(3, Labels().CurrentCommand(), Labels().CurrentCommand());
    // The tab shows the command stored, also when it was shown already.
    if (!m_CurrentCommand || heldName != name)
      m_CurrentCommand = BehaviorCalls::NewCommand(name, {});
  } else {
    RemoveTabsAfter(2);
  }
}

// Removes from the end, so the tabs that stay keep their indexes: with keep 2, a strip of four
// loses tab 4, then tab 3.
void InfoBehavior::RemoveTabsAfter(int32_t keep) {
  ui::Tabs& tabs = Tabs().TabList();
  while (tabs.Count() > keep) tabs.Remove(tabs.Count());
}

void InfoBehavior::SelectTabQuietly(int32_t index) {
  // Set before the selection, because a click raised by it would otherwise redisplay the tab over
  // the rows being edited.
  m_SkipDisplay = true;
  Tabs().SelectIndex(index);
  // Also cleared for a strip that raised no click.
  m_SkipDisplay = false;
}

}  // namespace designer
