/*
 * Keeps a panel's rows in memory and shows them through the controller's grid. Init stores the
 * container and rebuilds the tabs; Display writes the selected tab's visible rows and notes in
 * shown_ which row stands at which grid index. The editor members and Save find their row through
 * shown_, so they see nothing until Display has run. Init must come first of all, because Cm()
 * dereferences container_.
 */
#include "grid/testing/TestPanel.h"

#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer::testing {

// The selected key is read before InitTab clears the strip. With no selection the key is empty
// and, unless a tab has that key, the first visible tab is chosen.
void TestPanel::Init(IContainer& container) {
  container_ = &container;
  ui::Tab* selected = Cm().TabStrip()->SelectedItem();
  InitTab(selected ? selected->Key() : std::string());
}

ControlManager& TestPanel::Cm() const {
  return *container_->CtrlManager();
}

std::vector<TestRow>* TestPanel::SelectedRows() {
  ui::Tab* selected = Cm().TabStrip()->SelectedItem();
  if (!selected) return nullptr;
  for (auto& [key, rows] : tabs_) {
    if (key == selected->Key()) return &rows;
  }
  return nullptr;
}

// Gives null for a row outside the last Display, such as -1, so callers can pass the grid's
// selection unchecked.
const TestRow* TestPanel::RowAt(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(shown_.size())) return nullptr;
  return shown_[static_cast<size_t>(row)];
}

// A wanted tab that is hidden counts as not found. Tab indexes start at 1, so SelectIndex(1) picks
// the first one.
void TestPanel::InitTab(const std::string& keyString) {
  ui::Tabs& tabs = Cm().TabStrip()->TabList();
  tabs.Clear();
  bool found = false;
  for (const auto& tab : tabs_) {
    if (!Cm().IsVisible(InfoName(), tab.first)) continue;
    tabs.Add(0, tab.first, tab.first);
    found = found || tab.first == keyString;
  }
  if (tabs.Count() == 0) return;
  if (found) {
    Cm().TabStrip()->SelectKey(keyString);
  } else {
    Cm().TabStrip()->SelectIndex(1);
  }
}

void TestPanel::Display() {
  ++displays;
  ControlManager& cm = Cm();
  cm.HideInformation();
  cm.ResetGrid(false, 2, 1, 0);
  // These pointers lead into tabs_, whose vectors must not grow or shrink while shown_ is in use.
  shown_.clear();
  ui::HFlexGrid& grid = *cm.Grid();
  if (std::vector<TestRow>* rows = SelectedRows()) {
    for (TestRow& row : *rows) {
      if (!cm.IsVisible(InfoName(), row.label)) continue;
      // Counted over shown rows only: if the second of three rows is hidden, the third gets index
      // 1 and the grid has no gap.
      auto index = static_cast<int32_t>(shown_.size());
      shown_.push_back(&row);
      grid.SetTextMatrix(index, 0, row.label);
      if (row.section) {
        cm.SetSectionRow(index);
      } else {
        grid.SetTextMatrix(index, 1, row.value);
      }
    }
  }
  grid.SetVisible(true);
  container_->Resize();
}

ui::Control* TestPanel::SetEdtControl(int32_t rowSel) {
  editorRequests.push_back(rowSel);
  const TestRow* row = RowAt(rowSel);
  if (!row) return nullptr;
  ControlManager& cm = Cm();
  // The button goes first because a text box placed after it is narrower by its width: 3244
  // instead of 3544 twips.
  if (row->extButton) cm.MoveBtnExt();
  switch (row->editor) {
    case Editor::None:
      break;
    case Editor::Ascii:
      cm.MoveTxtAscii();
      break;
    case Editor::Unicode:
      cm.MoveTxtUnicode();
      break;
    case Editor::List:
    case Editor::Edit: {
      ui::ComboBox& combo = row->editor == Editor::List ? *cm.cmbList() : *cm.CmbEdit();
      // Both combos are shared by all rows, so entries left by another row must go first.
      combo.Clear();
      for (const std::string& entry : row->entries) combo.AddItem(entry);
      if (row->editor == Editor::List) {
        cm.MoveCmbList();
      } else {
        cm.MoveCmbEdit();
      }
      break;
    }
  }
  return GetEdtControl(rowSel);
}

// Only names the row's editor; it places and fills nothing, so it can be called at any time after
// Display.
ui::Control* TestPanel::GetEdtControl(int32_t rowSel) {
  const TestRow* row = RowAt(rowSel);
  if (!row) return nullptr;
  ControlManager& cm = Cm();
  switch (row->editor) {
    case Editor::Ascii:
      return cm.TxtAscii();
    case Editor::Unicode:
      return cm.TxtUnicode();
    case Editor::List:
      return cm.cmbList();
    case Editor::Edit:
      return cm.CmbEdit();
    case Editor::None:
      break;
  }
  return nullptr;
}

void TestPanel::Save() {
  ControlManager& cm = Cm();
  int32_t rowSel = cm.Grid()->RowSel();
  const TestRow* row = RowAt(rowSel);
  if (!row) return;
  std::string value;
  switch (row->editor) {
    case Editor::Ascii:
      value = cm.TxtAscii()->Text();
      break;
    case Editor::Unicode:
      value = cm.TxtUnicode()->Text();
      break;
    case Editor::List:
      value = cm.cmbList()->Text();
      break;
    case Editor::Edit:
      value = cm.CmbEdit()->Text();
      break;
    case Editor::None:
      return;
  }
  // Writes through to tabs_, so a later Display shows the stored value too.
  shown_[static_cast<size_t>(rowSel)]->value = value;
  cm.Grid()->SetTextMatrix(rowSel, 1, value);
  saves.emplace_back(rowSel, value);
}

}  // namespace designer::testing
