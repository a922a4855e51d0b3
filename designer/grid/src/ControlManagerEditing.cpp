// ControlManager: the in-place editors. Where they float over the grid, how they are shown,
// how keys act on them, when a value is committed, and the grid's and editors' events.
//
// Which editors commit on Enter: the list, the editable combo and the Unicode text box store
// their value whether or not it changed; the plain text box is only hidden, and its validate
// rule stores it when it loses the focus with a text that differs from the cell.
#include <string>
#include <string_view>
#include <utility>

#include "ControlRequired.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"
#include "ui/MessagePump.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"
#include "win/Text.h"

namespace designer {

namespace {

int16_t Round16(double value) {
  return com::ToInt16(com::Variant(value));
}

std::string EditorText(const ui::Control& editor) {
  if (auto* combo = dynamic_cast<const ui::ComboBox*>(&editor)) return combo->Text();
  if (auto* text = dynamic_cast<const ui::TextBox*>(&editor)) return text->Text();
  return {};
}

void SetEditorText(ui::Control& editor, std::string value) {
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&editor)) {
    combo->SetText(std::move(value));
  } else if (auto* text = dynamic_cast<ui::TextBox*>(&editor)) {
    text->SetText(std::move(value));
  }
}

// The character a key press typed (negative codes are double-byte characters).
std::string CharText(int32_t keyAscii) {
  uint32_t code = keyAscii < 0 ? static_cast<uint16_t>(keyAscii) : static_cast<uint32_t>(keyAscii);
  std::u16string units;
  if (code > 0xFFFF) {
    units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    units += static_cast<char16_t>(code);
  }
  return win::ToUtf8(units);
}

}  // namespace

// --- Placement ------------------------------------------------------------------------------

bool ControlManager::ScrollBarPresent() const {
  const ui::HFlexGrid& grid = RequireGrid();
  return grid.Height() < grid.Rows() * kRowHeightForScroll;
}

bool ControlManager::ExtensionButtonShown() const {
  return btnExt_ && btnExt_->Visible();
}

bool ControlManager::ExtensionButtonOverCell() const {
  if (!ExtensionButtonShown()) return false;
  const ui::HFlexGrid& grid = RequireGrid();
  return grid.Left() + grid.CellLeft() + grid.CellWidth() > btnExt_->Left();
}

ControlManager::CellRect ControlManager::GetEditorCellRect() const {
  const ui::HFlexGrid& grid = RequireGrid();
  double width = grid.CellWidth() - 56;
  if (ExtensionButtonOverCell()) width -= btnExt_->Width();
  if (ScrollBarPresent()) width -= kScrollBarWidth;
  if (width < 0) width = 0;
  return {Round16(grid.Left() + grid.CellLeft()), Round16(grid.Top() + grid.CellTop()),
          Round16(width), Round16(grid.CellHeight() - 8)};
}

ControlManager::CellRect ControlManager::GetComboCellRect() const {
  const ui::HFlexGrid& grid = RequireGrid();
  // Centred on the cell; the list's height serves the editable combo too.
  double top =
      grid.Top() + grid.CellTop() - (Required(cmbList_).Height() - grid.CellHeight()) / 2.0;
  double width = grid.CellWidth() - 22;
  if (ExtensionButtonOverCell()) width -= btnExt_->Width();
  if (grid.ColSel() + 1 == grid.Cols() && ScrollBarPresent()) width -= kScrollBarWidth;
  if (width < 0) width = 0;
  return {Round16(grid.Left() + grid.CellLeft() - 22), Round16(top), Round16(width), 0};
}

ControlManager::CellRect ControlManager::GetButtonCellRect() const {
  const ui::HFlexGrid& grid = RequireGrid();
  double left = grid.Left() + grid.Width() - Required(btnExt_).Width() - kButtonMargin;
  if (ScrollBarPresent()) left -= kScrollBarWidth;
  if (left < 0) left = 0;
  return {Round16(left), Round16(grid.Top() + grid.CellTop() - 16), Round16(btnExt_->Width()),
          Round16(grid.CellHeight())};
}

void ControlManager::SelectRowSel() {
  ui::HFlexGrid& grid = RequireGrid();
  QuietCells quiet(*this);
  grid.SetRow(grid.RowSel());
}

void ControlManager::MoveTxtAscii() {
  SelectRowSel();
  CellRect rect = GetEditorCellRect();
  Required(txtAscii_).Move(rect.left, rect.top, rect.width, rect.height);
  txtAscii_->SetVisible(true);
}

void ControlManager::MoveTxtUnicode() {
  SelectRowSel();
  CellRect rect = GetEditorCellRect();
  Required(txtUnicode_).Move(rect.left, rect.top, rect.width, rect.height - 10);
  txtUnicode_->SetVisible(true);
}

void ControlManager::MoveCmbList() {
  SelectRowSel();
  CellRect rect = GetComboCellRect();
  Required(cmbList_).Move(rect.left, rect.top, rect.width);
  cmbList_->SetVisible(true);
}

void ControlManager::MoveCmbEdit() {
  SelectRowSel();
  CellRect rect = GetComboCellRect();
  Required(cmbEdit_).Move(rect.left, rect.top, rect.width);
  cmbEdit_->SetVisible(true);
}

void ControlManager::MoveBtnExt() {
  SelectRowSel();
  CellRect rect = GetButtonCellRect();
  if (btnEdt_ && btnEdt_->Visible()) rect.left = Round16(rect.left - btnEdt_->Width());
  btnExt_->Move(rect.left, rect.top, rect.width, rect.height);
  btnExt_->SetVisible(true);
}

void ControlManager::MoveBtnEdt() {
  SelectRowSel();
  CellRect rect = GetButtonCellRect();
  Required(btnEdt_).Move(rect.left, rect.top, rect.width, rect.height);
  btnEdt_->SetVisible(true);
}

void ControlManager::MoveBtnBrw() {
  SelectRowSel();
  CellRect rect = GetButtonCellRect();
  Required(btnBrw_).Move(Round16(rect.left - Required(btnEdt_).Width()), rect.top, rect.width,
                         rect.height);
  btnBrw_->SetVisible(true);
}

// --- Showing, keys and commit ---------------------------------------------------------------

std::string ControlManager::CellText() const {
  return RequireGrid().Text();
}

void ControlManager::SelectCellEntry(ui::ComboBox& list) {
  std::string cell = CellText();
  int32_t found = -1;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) == cell) {
      found = i;
      break;
    }
  }
  // A stored value the list does not offer is shown as its last entry, so the list reads it
  // back until the person picks another (an empty list offers nothing and selects nothing).
  if (found < 0 && !cell.empty() && list.ListCount() > 0) {
    list.AddItem(cell, list.ListCount());
    found = list.NewIndex();
  }
  list.SetListIndex(found);
}

void ControlManager::ShowEditor(ui::Control& editor, int32_t keyCode) {
  if (&editor == cmbList_) {
    // The list takes no typed character: it shows the cell's value.
    SelectCellEntry(*cmbList_);
  } else if (keyCode > 32 || keyCode < 0) {
    SetEditorText(editor, CharText(keyCode));
    if (auto* text = dynamic_cast<ui::TextBox*>(&editor)) text->SetSelStart(1);
  } else {
    SetEditorText(editor, CellText());
  }
  openOnCells_ = &editor;
  editor.SetVisible(true);
  editor.SetFocus();
}

void ControlManager::HandleEditorKey(ui::Control& editor, int16_t keyCode) {
  switch (keyCode) {
    case ui::vbKeyEscape:
      if (&editor == cmbList_) {
        SelectCellEntry(*cmbList_);
      } else {
        SetEditorText(editor, CellText());
      }
      editor.SetVisible(false);
      RequireGrid().SetFocus();
      break;
    case ui::vbKeyReturn:
      if (&editor == cmbList_ || &editor == cmbEdit_ || &editor == txtUnicode_) CommitEdit();
      LeaveCell();
      break;
    case ui::vbKeyUp:
    case ui::vbKeyDown: {
      if (editor.Visible()) break;
      ui::HFlexGrid& grid = RequireGrid();
      grid.SetFocus();
      ui::DoEvents();
      if (keyCode == ui::vbKeyUp && grid.Row() > grid.FixedRows()) grid.SetRow(grid.Row() - 1);
      if (keyCode == ui::vbKeyDown && grid.Row() < grid.Rows() - 1) grid.SetRow(grid.Row() + 1);
      break;
    }
    default:
      break;
  }
}

void ControlManager::CommitEdit() {
  HideInformation();
  if (activeEditor_ &&
      (activeEditor_ == txtAscii_ || activeEditor_ == txtUnicode_ || activeEditor_ == cmbEdit_)) {
    SetEditorText(*activeEditor_, Utilitaires::Trim(EditorText(*activeEditor_)));
  }
  RequireInfo()->Save();
  SetModified(true);
}

void ControlManager::FocusGrid() {
  if (grid_ && grid_->IsShown()) grid_->SetFocus();
}

void ControlManager::CommitWhenChanged(ui::Control& editor, bool onlyWhenShown) {
  // Giving the grid the focus from here validates this editor once more; that call is the
  // same commit and must not store twice.
  if (validating_ == &editor) return;
  if (onlyWhenShown && !editor.Visible()) return;
  if (&editor != openOnCells_) return;
  if (EditorText(editor) == CellText()) return;
  ui::Control* outer = validating_;
  validating_ = &editor;
  try {
    FocusGrid();
    CommitEdit();
  } catch (...) {
    validating_ = outer;
    throw;
  }
  validating_ = outer;
}

void ControlManager::NoteTypedText() {
  typedTextPending_ = openOnCells_ && EditorText(*openOnCells_) != CellText();
}

void ControlManager::CommitTypedText() {
  if (!std::exchange(typedTextPending_, false) || !openOnCells_) return;
  if (EditorText(*openOnCells_) != CellText()) CommitEdit();
}

// --- Grid events ----------------------------------------------------------------------------

ui::Control* ControlManager::AskEditor(int32_t row) {
  return RequireInfo()->SetEdtControl(row);
}

void ControlManager::LeaveCell() {
  HideCellButtons();
  if (!activeEditor_) return;
  activeEditor_->SetVisible(false);
  editedRow_ = -1;
}

void ControlManager::m_Grid_EnterCell() {
  if (cellsQuiet_) return;
  // Only code makes a label cell current (to style it); an editor there would take the label
  // for the row's value.
  if (RequireGrid().Col() < grid_->FixedCols()) {
    activeEditor_ = nullptr;
    editedRow_ = -1;
    return;
  }
  if (OpenEditor(RequireGrid().RowSel())) editedRow_ = static_cast<int16_t>(grid_->RowSel());
}

ui::Control* ControlManager::OpenEditor(int32_t row) {
  activeEditor_ = AskEditor(row);
  editedRow_ = static_cast<int16_t>(row);
  if (activeEditor_) ShowEditor(*activeEditor_, 32);
  return activeEditor_;
}

void ControlManager::m_Grid_LeaveCell() {
  if (cellsQuiet_) return;
  LeaveCell();
}

void ControlManager::m_Grid_MouseUp() {
  int32_t row = RequireGrid().RowSel();
  if (row == editedRow_) return;
  if (editedRow_ != -1) LeaveCell();
  activeEditor_ = AskEditor(row);
  if (activeEditor_) ShowEditor(*activeEditor_, 32);
}

void ControlManager::m_Grid_KeyPress(int32_t keyAscii) {
  if (activeEditor_ && activeEditor_->Visible()) return;
  activeEditor_ = AskEditor(RequireGrid().Row());
  if (activeEditor_) ShowEditor(*activeEditor_, keyAscii);
}

void ControlManager::m_Grid_DblClick() {
  int32_t row = RequireGrid().RowSel();
  activeEditor_ = AskEditor(row);
  if (!activeEditor_) return;
  if (activeEditor_ != cmbList_) {
    if (ui::Control* editor = AskEditor(row)) ShowEditor(*editor, 32);
    return;
  }
  ui::ComboBox& list = *cmbList_;
  if (!list.Visible()) return;
  ShowEditor(list, 32);
  // Step to the next entry, round to the first; the list's click rule stores it.
  int32_t count = list.ListCount();
  if (count == 0) return;
  int32_t index = list.ListIndex();
  list.SetListIndex(index < count - 1 ? index + 1 : 0);
}

void ControlManager::m_Grid_Scroll() {
  HideCellButtons();
  if (!activeEditor_ || !activeEditor_->Visible()) return;
  RequireGrid().SetText(EditorText(*activeEditor_));
  activeEditor_->SetVisible(false);
  CommitEdit();
  editedRow_ = -1;
}

}  // namespace designer
