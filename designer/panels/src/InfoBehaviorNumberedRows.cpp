// InfoBehavior: adding and deleting the numbered rows of a command: container and popup-menu
// items, procedure arguments, user parameters and the toggle's element type/property pairs.
#include <string>

#include "BehaviorCalls.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

// A label cell's style: bold or not, and its alignment.
void StyleCell(ui::HFlexGrid& grid, int32_t row, int32_t col, bool bold, int16_t alignment) {
  // The grid applies font and alignment to its current cell, so styling moves the selection.
  // Callers that care about the selected cell must put it back.
  grid.SetRow(row);
  grid.SetCol(col);
  grid.SetCellFontBold(bold);
  grid.SetCellAlignment(alignment);
}

}  // namespace

// Adds empty rows to the grid only; no command text changes here. A container or popup-menu save
// later recognises the new rows because they lie beyond the parsed items.
void InfoBehavior::ClickOnAdd() {
  ui::HFlexGrid& grid = Grid();
  const VXConst& labels = Labels();
  const int32_t remembered = grid.Row();
  const int32_t rememberedCol = grid.Col();
  const std::string shown = Cell(0);
  const int32_t count = grid.Rows();
  {
    // The scope ends before the final SetRow, so only the intermediate moves and cell changes
    // happen while this object lives.
    ControlManager::QuietCells quiet(Controller());
    if (shown == "CommandPopupMenu") {
      // Only once the last item has both its caption and its command.
      if (count >= 2 && !Cell(count - 1).empty() && !Cell(count - 2).empty()) {
        SetGridRowCount(static_cast<size_t>(count) + 2);
        // Row 0 holds the name and each item takes two rows. With two items count is 5, so the new
        // rows are 5 and 6 and the number is 3.
        const std::string number = std::to_string((count + 1) / 2);
        grid.SetTextMatrix(count, 0, labels.Item() + number);
        grid.SetTextMatrix(count + 1, 0, labels.CCommand() + number);
        grid.SetCol(0);
        grid.SetRow(count);
        grid.SetCellFontBold(true);
        StyleCell(grid, count + 1, 0, false, ui::flexAlignRightCenter);
      }
    } else if (shown == "CommandContainer" || shown == "CommandExecuteProcedure") {
      // Both commands gain one row but number it differently: at count 3 the new row 3 is command
      // 3 of a container, yet argument 1 of a procedure.
      SetGridRowCount(static_cast<size_t>(count) + 1);
      const bool container = shown == "CommandContainer";
      grid.SetTextMatrix(count, 0,
                         container ? labels.CCommand() + std::to_string(count)
                                   : labels.Argument() + std::to_string(count - 2));
      grid.SetCol(0);
      grid.SetRow(count);
      grid.SetCellFontBold(false);
    } else if (shown == "CommandUser") {
      SetGridRowCount(static_cast<size_t>(count) + 1);
      grid.SetTextMatrix(count, 0, labels.Parameter() + std::to_string(count - 1));
    } else if (grid.TextMatrix(0, 0) == labels.Activate()) {
      AddTogglePair();
    }
    // Styling made a label current: the row goes back to the cell the person was on, so its
    // editor opens over the value again.
    grid.SetCol(rememberedCol);
  }
  grid.SetRow(remembered);
}

void InfoBehavior::AddTogglePair() {
  ui::HFlexGrid& grid = Grid();
  const VXConst& labels = Labels();
  // Read before the grid grows, because the row selected at the click decides which group gets the
  // pair.
  const int32_t selected = grid.RowSel();
  const int32_t formerLast = grid.Rows() - 1;
  SetGridRowCount(static_cast<size_t>(grid.Rows()) + 2);
  // The new rows are still at the bottom here, so "Deactivate" is found at its former row.
  const int32_t deactivate = Controller().GetRow(labels.Desactivate());
  const int32_t newCount = grid.Rows();
  int32_t pairRow = newCount - 2;
  // The number equals the pairs the group already has. With "Deactivate" at row 3 and six rows
  // before, newCount is 8, the pair goes to rows 6 and 7, and (8 - 3 - 3) / 2 gives 1.
  int32_t number = (newCount - deactivate - 3) / 2;
  if (selected <= deactivate) {
    // The activation group ends above "Deactivate": everything from there moves down.
    for (int32_t row = formerLast; row >= deactivate; --row) {
      // Copied from the bottom up, so no row is overwritten before it has moved: row 5 goes to 7
      // before row 3 goes to 5.
      for (int32_t col : {0, 1}) grid.SetTextMatrix(row + 2, col, grid.TextMatrix(row, col));
    }
    // The new pair takes the rows just vacated. With "Deactivate" formerly at row 3, it fills rows
    // 3 and 4 with number 1, and "Deactivate" now stands at 5.
    pairRow = deactivate;
    number = (deactivate - 1) / 2;
  }
  grid.SetTextMatrix(pairRow, 0, labels.ElementType() + std::to_string(number));
  grid.SetTextMatrix(pairRow + 1, 0, labels.Property() + std::to_string(number));
  // After a move these cells still hold the old values of the shifted rows, so they have to be
  // emptied.
  grid.SetTextMatrix(pairRow, 1, "");
  grid.SetTextMatrix(pairRow + 1, 1, "");
  // Moving copied only the texts, not the cell styles, so each row is styled again from its label.
  for (int32_t row = 0; row < newCount; ++row) {
    const std::string label = grid.TextMatrix(row, 0);
    const bool group = label == labels.Activate() || label == labels.Desactivate();
    StyleCell(grid, row, 0, group, group ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter);
    StyleCell(grid, row, 1, false, ui::flexAlignLeftCenter);
  }
}

// Deletes on the tab that is open, then redisplays and carries the change outward. Row and tab key
// are read first, because the deletion can remove tabs and change the selection.
void InfoBehavior::ClickOnDelete() {
  const int32_t row = Grid().RowSel();
  const std::string key = SelectedTabKey();
  const VXConst& labels = Labels();
  const bool subCommandTab = key == labels.CurrentCommand() || key == labels.CurrentCommand2();
  if (key == labels.CCommand()) {
    DeleteOnCommandTab(row);
  } else if (key == labels.CurrentCommand()) {
    DeleteOnCurrentCommand(row);
  } else if (key == labels.CurrentCommand2()) {
    DeleteOnCurrentCommand2(row);
  }
  // The open item of tab 3 keeps its place.
  if (key == labels.CCommand() && row == Grid().Rows() - 1 && m_CurrentIndex > 0) --m_CurrentIndex;
  Display();
  RefreshProjectTree();
  const std::string behaviorCommand = BehaviorCommandName();
  if (behaviorCommand == "CommandOnAllViews") {
    // The inner container's text is rewritten from its items before the outer command is stored,
    // so that the outer one does not take up an old text.
    if (m_CurrentCommand && panels::NameOf(*m_CurrentCommand) == "CommandContainer")
      WriteSubContainerText();
    if (subCommandTab) StoreOnAllViewsCommand();
  } else {
    RebuildBehaviorList();
  }
}

void InfoBehavior::DeleteOnCommandTab(int32_t row) {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  if (command) {
    const std::string name = panels::NameOf(*command);
    if (name == "CommandContainer") {
      StoreParameterText(*command, DeleteContainerItem(row));
    } else if (name == "CommandPopupMenu") {
      StoreParameterText(*command, DeletePopupMenuItem(row));
    } else if (name == "CommandTogglePropertyState") {
      // A toggle pair has no parsed item to remove: its cell is emptied, the text is written anew
      // and the command is put back on the behaviour.
      EmptyTogglePair(row);
      WriteTogglePropertyStateText(*command);
      com::ThrowIfFailed(m_Behavior->SetCommand(command.Get()));
    } else {
      DeleteFieldRow(*command, row);
    }
  }
  const ui::CommandButton* dots = Controller().BtnExt();
  ui::Tabs& tabs = Tabs().TabList();
  // Tab 3 follows the "..." button, as it does when a row editor is placed: shown button, tab
  // present; hidden button, back to tab 2.
  if (dots && dots->Visible()) {
    if (tabs.Count() < 3) tabs.Add(3, Labels().CurrentCommand(), Labels().CurrentCommand());
  } else {
    RemoveTabsAfter(2);
    SelectTabQuietly(2);
  }
}

void InfoBehavior::DeleteOnCurrentCommand(int32_t row) {
  if (m_CurrentCommand) {
    IVxCommand& current = *m_CurrentCommand;
    const std::string name = panels::NameOf(current);
    if (name == "CommandContainer") {
      // Without items the container keeps its text.
      if (m_Items && m_Items->Count() > 0) StoreParameterText(current, DeleteContainerItem(row));
    } else if (name == "CommandTogglePropertyState") {
      EmptyTogglePair(row);
      Save();
      StoreCurrentCommand();
    } else if (DeleteFieldRow(current, row)) {
      StoreCurrentCommand();
    }
  }
  const ui::CommandButton* dots = Controller().BtnExt();
  ui::Tabs& tabs = Tabs().TabList();
  if (dots && dots->Visible()) {
    if (tabs.Count() < 4) tabs.Add(4, Labels().CurrentCommand2(), Labels().CurrentCommand2());
  } else {
    // The second-level tab goes when no "..." button shows, and tab 3 is selected again without a
    // redisplay.
    if (tabs.Count() == 4) tabs.Remove(4);
    SelectTabQuietly(3);
  }
}

void InfoBehavior::DeleteOnCurrentCommand2(int32_t row) {
  if (m_CurrentCommand2 && DeleteFieldRow(*m_CurrentCommand2, row)) PutBackSecondLevel();
}

// Returns whether a new text was stored, which tells the sub-command tabs whether the enclosing
// command must be updated too.
bool InfoBehavior::DeleteFieldRow(IVxCommand& command, int32_t row) {
  const std::string name = panels::NameOf(command);
  if (name == "CommandExecuteProcedure") {
    StoreParameterText(command, ProcedureTextFromRows(row));
  } else if (name == "CommandUser") {
    StoreParameterText(command, UserTextFromRows(row));
  } else {
    return false;
  }
  return true;
}

std::string InfoBehavior::DeleteContainerItem(int32_t row) {
  if (!m_Items || m_Items->Count() == 0) return {};
  // Built before the removal, since the item is left out by its position. Row 2 of three items
  // gives a text of items 1 and 3; row 0 matches none, so all stay. Storing the text is up to the
  // caller.
  const std::string text = ContainerItemsText(row);
  if (row >= 1 && row <= m_Items->Count()) m_Items->Remove(BehaviorCalls::ItemPosition(row));
  return text;
}

std::string InfoBehavior::DeletePopupMenuItem(int32_t row) {
  if (!m_Items || m_Items->Count() == 0) return {};
  // The caption row and the command row lead to the same item: rows 3 and 4 both give 2.
  const int32_t item = (row + 1) / 2;
  const std::string text = PopupMenuItemsText(row >= 1 ? item : 0);
  if (row >= 1 && item <= m_Items->Count()) {
    m_Items->Remove(BehaviorCalls::ItemPosition(item));
    // Captions are matched to items by position, so the caption has to go with its item or the
    // later ones would shift.
    std::vector<std::string>& captions = Captions();
    if (static_cast<size_t>(item) <= captions.size()) captions.erase(captions.begin() + (item - 1));
  }
  return text;
}

void InfoBehavior::EmptyTogglePair(int32_t row) {
  ui::ComboBox& list = panels::Present(Controller().cmbList());
  list.Clear();
  // Rows 0 to 2 are left as they are.
  if (row <= 2) return;
  const VXConst& labels = Labels();
  const std::string label = Grid().TextMatrix(row, 0);
  // The labels of added pairs end in a number, so the label is searched for the word, not compared
  // whole. Either row of a pair leads to its property cell: rows 4 and 5 both empty cell 5.
  if (label.find(labels.ElementType()) != std::string::npos) {
    SetCell(row + 1, "");
  } else if (label.find(labels.Property()) != std::string::npos) {
    SetCell(row, "");
  }
}

void InfoBehavior::RefreshProjectTree() {
  // The cast gives null when the container is no project editor, and the refresh is then skipped.
  auto* editor = dynamic_cast<IProjectEditor*>(m_Container);
  if (editor && editor->MdlTree()) editor->MdlTree()->RefreshTree();
}

}  // namespace designer
