// ControlManager: construction, wiring of the host's controls, the grid model the panels fill,
// the application policy and the modified flag. The in-place editors are in
// ControlManagerEditing.cpp.
#include "grid/ControlManager.h"

#include <algorithm>

#include "ControlRequired.h"
#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/IVxObjApp.h"
#include "grid/IInformation.h"
#include "grid/VXConst.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/EventDispatch.h"
#include "ui/HFlexGrid.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// Connects the controls a host form hands over to the manager's handlers, and gives the panels one
// shared grid to fill, format and search. Each setter detaches the former control before it takes
// the new one, because the handlers capture this manager. Grid and editor events go to the cell
// editing methods, while tab and extension button clicks go to the current information object.
// Methods that move the grid's current cell hold a QuietCells while they do so. Calls that need a
// grid, an information object, a project or the application policy raise the object-not-set error
// when it is absent.
template <class T>
com::ComPtr<T> Create(const CLSID& clsid) {
  com::ComPtr<T> object;
  com::ThrowIfFailed(com::CreateObject(clsid, &object));
  return object;
}

// Accepts null, so the hiding methods work when the host has supplied only some of the controls.
void Hide(ui::Control* control) {
  if (control) control->SetVisible(false);
}

// Column widths as shares (percent) of the grid's width, by column count.
constexpr int kWidthShares[4][4] = {
    {100, 0, 0, 0},
    {40, 60, 0, 0},
    {20, 40, 40, 0},
    {20, 40, 20, 20},
};

}  // namespace

// A failure in any step leaves the constructor as an exception, so no manager exists without its
// symbol browser, colour dialog and font list.
ControlManager::ControlManager()
    : vxBrowser_(Create<IVxSymbolBrowser>(schematic::kClsidVxSymbolBrowser)),
      vxColor_(Create<IVxColorDialog>(schematic::kClsidVxColorDialog)),
      vxFont_(Create<IVxFontList>(schematic::kClsidVxFontList)),
      dictionary_(std::make_shared<VXConst>()) {
  com::ThrowIfFailed(vxColor_->Initialize());
  LONG count = 0;
  com::ThrowIfFailed(vxFont_->Count(&count));
  // Only an empty font list receives Arial; a list that already has fonts is left alone.
  if (count == 0) {
    LONG index = 0;
    com::ThrowIfFailed(vxFont_->AddFont(com::Bstr("Arial"), &index));
  }
}

// The controls are held as plain pointers and are still used here, so a host that destroys one
// earlier must first pass null to its setter. Clearing the handlers matters because each captures
// this manager and would otherwise call into a destroyed object.
ControlManager::~ControlManager() {
  vxBrowser_.Reset();
  vxColor_.Reset();
  vxFont_.Reset();
  vxPreview_.Reset();
  vxProject_.Reset();
  info_.reset();
  dictionary_.reset();
  vxVxo_.reset();
  DisconnectGrid();
  if (tabStrip_) tabStrip_->OnClick = nullptr;
  // The event connection is cut before the symbol is released, while its source is still held.
  vxSymbolEvents_.Disconnect();
  vxSymbol_.Reset();
  if (btnExt_) btnExt_->OnClick = nullptr;
  ForgetSymbolPicker(btnEdt_);
  ForgetSymbolPicker(btnBrw_);
  if (picColor_) picColor_->OnClick = nullptr;
  DisconnectEditor(cmbList_);
  DisconnectEditor(cmbEdit_);
  DisconnectEditor(txtAscii_);
  DisconnectEditor(txtUnicode_);
}

// --- Wiring ---------------------------------------------------------------------------------

void ControlManager::SetGrid(ui::HFlexGrid* grid) {
  // Runs before the pointer changes, since it works on the grid still stored. Passing null
  // therefore detaches the old grid and leaves the manager without one.
  DisconnectGrid();
  grid_ = grid;
  if (!grid_) return;
  grid_->OnEnterCell = [this] { m_Grid_EnterCell(); };
  grid_->OnLeaveCell = [this] { m_Grid_LeaveCell(); };
  grid_->OnMouseUp = [this](int16_t, int16_t, int32_t, int32_t) { m_Grid_MouseUp(); };
  grid_->OnKeyPress = [this](int32_t& keyAscii) { m_Grid_KeyPress(keyAscii); };
  grid_->OnDblClick = [this] { m_Grid_DblClick(); };
  grid_->OnScroll = [this] { m_Grid_Scroll(); };
}

void ControlManager::DisconnectGrid() {
  if (!grid_) return;
  grid_->OnEnterCell = nullptr;
  grid_->OnLeaveCell = nullptr;
  grid_->OnMouseUp = nullptr;
  grid_->OnKeyPress = nullptr;
  grid_->OnDblClick = nullptr;
  grid_->OnScroll = nullptr;
}

void ControlManager::SetTabStrip(ui::TabStrip* tabStrip) {
  if (tabStrip_) tabStrip_->OnClick = nullptr;
  tabStrip_ = tabStrip;
  if (tabStrip_) tabStrip_->OnClick = [this] { m_ts_Click(); };
}

void ControlManager::SetBtnExt(ui::CommandButton* button) {
  if (btnExt_) btnExt_->OnClick = nullptr;
  btnExt_ = button;
  if (!btnExt_) return;
  btnExt_->OnClick = [this] { m_btnExt_Click(); };
  ShowPicture(*btnExt_, "EditValue");
}

void ControlManager::SetBtnEdt(ui::CommandButton* button) {
  // Clears the focus handlers as well as the click, because TakeSymbolPicker installs both kinds
  // on a picker button.
  ForgetSymbolPicker(btnEdt_);
  btnEdt_ = button;
  if (!btnEdt_) return;
  btnEdt_->OnClick = [this] { m_btnEdt_Click(); };
  TakeSymbolPicker(*btnEdt_);
  ShowPicture(*btnEdt_, "EditSymbol");
}

void ControlManager::SetBtnBrw(ui::CommandButton* button) {
  ForgetSymbolPicker(btnBrw_);
  btnBrw_ = button;
  if (!btnBrw_) return;
  btnBrw_->OnClick = [this] { m_btnBrw_Click(); };
  TakeSymbolPicker(*btnBrw_);
  ShowPicture(*btnBrw_, "SelectSymbol");
}

void ControlManager::ForgetSymbolPicker(ui::CommandButton* button) {
  if (!button) return;
  button->OnClick = nullptr;
  button->OnGotFocus = nullptr;
  button->OnLostFocus = nullptr;
}

void ControlManager::TakeSymbolPicker(ui::CommandButton& button) {
  // On a display the button takes the focus as it is pressed and is clicked as it is let go. A
  // name typed in the cell was committed as the focus came, which hid the button under the
  // mouse, so the click was lost: it is committed by the click, or as the focus goes on.
  button.SetCausesValidation(false);
  // With validation switched off for the button, moving the focus to it does not trigger the
  // editor's OnValidate, so these two handlers take over the handling of typed text.
  button.OnGotFocus = [this] { NoteTypedText(); };
  button.OnLostFocus = [this] { CommitTypedText(); };
}

void ControlManager::ShowPicture(ui::CommandButton& button, const char* picture) {
  // A picker button of the grid is graphical: without a caption of its own it shows its picture.
  if (button.Caption().empty() && button.Picture().empty()) button.SetPicture(picture);
}

void ControlManager::SetPicColor(ui::CommandButton* button) {
  if (picColor_) picColor_->OnClick = nullptr;
  picColor_ = button;
  if (picColor_) picColor_->OnClick = [this] { m_btnClr_Click(); };
}

void ControlManager::SetCmbList(ui::ComboBox* list) {
  DisconnectEditor(cmbList_);
  // The pointer must be stored before ConnectEditor runs, which compares the editor with cmbList_
  // to choose the click handler.
  cmbList_ = list;
  ConnectEditor(cmbList_, true);
}

void ControlManager::SetCmbEdit(ui::ComboBox* combo) {
  DisconnectEditor(cmbEdit_);
  cmbEdit_ = combo;
  ConnectEditor(cmbEdit_, true);
}

void ControlManager::SetTxtAscii(ui::TextBox* text) {
  DisconnectEditor(txtAscii_);
  txtAscii_ = text;
  ConnectEditor(txtAscii_, false);
}

void ControlManager::SetTxtUnicode(ui::UnicodeTextBox* text) {
  DisconnectEditor(txtUnicode_);
  txtUnicode_ = text;
  ConnectEditor(txtUnicode_, false);
}

// The flag also tells the two kinds of editor apart: combos pass true and get all four handlers,
// text boxes pass false and get only key-down and validation.
void ControlManager::ConnectEditor(ui::Control* editor, bool swallowEnter) {
  if (!editor) return;
  editor->OnKeyDown = [this, editor](int16_t& keyCode, int16_t) {
    HandleEditorKey(*editor, keyCode);
  };
  // The combos would act on Enter themselves; the key-down rule has handled it.
  if (swallowEnter) {
    editor->OnKeyPress = [](int32_t& keyAscii) {
      // 13 is the Enter character; setting it to 0 cancels the key press before the combo sees it.
      if (keyAscii == 13) keyAscii = 0;
    };
    if (editor == cmbList_) {
      editor->OnClick = [this] { m_cmbList_Click(); };
    } else {
      editor->OnClick = [this, editor] { CommitWhenChanged(*editor, true); };
    }
  }
  // A combo's rule applies only while it is shown; a text box's whether shown or not.
  editor->OnValidate = [this, editor, swallowEnter](bool&) {
    // The cancel argument is not touched, so validation here does not hold the focus in the
    // editor.
    CommitWhenChanged(*editor, swallowEnter);
  };
}

void ControlManager::DisconnectEditor(ui::Control* editor) {
  if (!editor) return;
  editor->OnKeyDown = nullptr;
  editor->OnKeyPress = nullptr;
  editor->OnClick = nullptr;
  editor->OnValidate = nullptr;
}

// --- Policy and grid model ------------------------------------------------------------------

bool ControlManager::IsVisible(const std::string& infoClass, const std::string& infoLabel) {
  // A missing policy is an error, not a default answer of visible or hidden; IsEditable follows
  // the same rule.
  if (!vxVxo_) throw com::VbError(com::kVbObjectNotSet);
  return vxVxo_->IsVisible(infoClass, infoLabel);
}

bool ControlManager::IsEditable(const std::string& infoClass, const std::string& infoLabel) {
  if (!vxVxo_) throw com::VbError(com::kVbObjectNotSet);
  return vxVxo_->IsEditable(infoClass, infoLabel);
}

ui::HFlexGrid& ControlManager::RequireGrid() const {
  if (!grid_) throw com::VbError(com::kVbObjectNotSet);
  return *grid_;
}

// Returns a shared pointer, so the information object stays alive through the caller's call even
// if info_ is replaced during it.
std::shared_ptr<IInformation> ControlManager::RequireInfo() const {
  if (!info_) throw com::VbError(com::kVbObjectNotSet);
  return info_;
}

void ControlManager::SelectCell(int32_t row, int32_t col) {
  QuietCells quiet(*this);
  RequireGrid().SetRow(row);
  grid_->SetCol(col);
}

// Compares column 0 exactly, including letter case, and returns the first match: with "Name",
// "Type", "Name" in rows 0 to 2, "Name" gives 0. An empty label finds the first row whose column 0
// is blank.
int32_t ControlManager::GetRow(const std::string& label) const {
  ui::HFlexGrid& grid = RequireGrid();
  // The count is read on every step: a panel may change it while it looks.
  for (int32_t row = 0; row < grid.Rows(); ++row) {
    if (grid.TextMatrix(row, 0) == label) return row;
  }
  return -1;
}

void ControlManager::SetCellForeColor(int32_t row, int32_t col, int32_t color) {
  ui::HFlexGrid& grid = RequireGrid();
  // -1 stands for the grid's own text colour. The call leaves the coloured cell as the current
  // one, as SetCellBackColor does.
  if (color == -1) color = grid.ForeColor();
  SelectCell(row, col);
  grid.SetCellForeColor(color);
}

void ControlManager::SetCellBackColor(int32_t row, int32_t col, int32_t color) {
  ui::HFlexGrid& grid = RequireGrid();
  if (color == -1) color = grid.BackColor();
  SelectCell(row, col);
  grid.SetCellBackColor(color);
}

// Marks a heading by formatting column 0 alone, and leaves the current cell there. SetNormalRow
// undoes it, returning to the right alignment that ResetGrid gives a label column.
void ControlManager::SetSectionRow(int32_t row) {
  ui::HFlexGrid& grid = RequireGrid();
  QuietCells quiet(*this);
  grid.SetCol(0);
  grid.SetRow(row);
  grid.SetCellFontBold(true);
  grid.SetCellAlignment(ui::flexAlignLeftCenter);
}

void ControlManager::SetNormalRow(int32_t row) {
  ui::HFlexGrid& grid = RequireGrid();
  QuietCells quiet(*this);
  grid.SetCol(0);
  grid.SetRow(row);
  grid.SetCellFontBold(false);
  grid.SetCellAlignment(ui::flexAlignRightCenter);
}

void ControlManager::InitCmbDataSource(ui::ComboBox& combo) {
  // Checked before the combo is cleared, so without a project its entries survive. A later failure
  // leaves the names added so far.
  if (!vxProject_) throw com::VbError(com::kVbObjectNotSet);
  combo.Clear();
  com::ComPtr<IVxDataSourceList> sources;
  com::ThrowIfFailed(vxProject_->DataSources(sources.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(sources->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDataSource> source;
    com::ThrowIfFailed(sources->Item(i, source.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(source->Name(&name));
    combo.AddItem(name.str());
  }
  // The blank entry comes last and lets the user choose no data source; two sources give three
  // entries.
  combo.AddItem("");
}

void ControlManager::HideInformation() {
  Hide(picColor_);
  Hide(btnExt_);
  Hide(btnEdt_);
  Hide(btnBrw_);
  Hide(cmbList_);
  Hide(cmbEdit_);
  Hide(txtAscii_);
  Hide(txtUnicode_);
  Hide(listView_);
}

// Leaves the combos, text boxes and list view as they are, unlike HideInformation.
void ControlManager::HideCellButtons() {
  Hide(btnExt_);
  Hide(btnBrw_);
  Hide(picColor_);
  Hide(btnEdt_);
}

// Leaves the grid hidden, so the caller must show it once it is filled. With allTab false, column
// 0 is right-aligned as labels and the others left-aligned; with allTab true, every column is
// left-aligned.
void ControlManager::ResetGrid(bool allTab, int32_t cols, int32_t fixedCols, int32_t fixedRows) {
  ui::HFlexGrid& grid = RequireGrid();
  QuietCells quiet(*this);
  openOnCells_ = nullptr;
  grid.SetVisible(false);
  grid.SetRows(kGridRows);
  grid.SetCols(cols);
  // The fixed counts follow the row and column totals, which they have to fit within.
  grid.SetFixedCols(fixedCols);
  grid.SetFixedRows(fixedRows);
  grid.Clear();
  for (int32_t row = 0; row < grid.Rows(); ++row) {
    for (int32_t col = 0; col < grid.Cols(); ++col) {
      grid.SetRow(row);
      grid.SetCol(col);
      grid.SetCellFontBold(false);
      grid.SetCellAlignment(allTab || col != 0 ? ui::flexAlignLeftCenter
                                               : ui::flexAlignRightCenter);
    }
  }
  SizeColumns();
}

void ControlManager::SizeColumns() {
  ui::HFlexGrid& grid = RequireGrid();
  const int32_t cols = grid.Cols();
  // The share table covers one to four columns; for other counts the widths stay as they are.
  if (cols < 1 || cols > 4) return;
  // A list of more than two columns leaves the row's right end to the buttons, which would
  // cover its last column there; in a label and value grid they sit in the value cell.
  double shared = grid.Width();
  // Uses the extension button wired at this moment; wiring one later does not resize the columns.
  // For a width of 5000, two columns get 2000 and 3000. With three columns and 500 taken off in
  // total, 4500 is shared as 900, 1800 and 1800.
  if (cols > 2) shared -= (btnExt_ ? btnExt_->Width() : 0) + kButtonMargin + kScrollBarWidth;
  for (int32_t col = 0; col < cols; ++col) {
    // A grid narrower than the reserved space gives zero widths instead of negative ones.
    double width = std::max(shared, 0.0) * kWidthShares[cols - 1][col] / 100.0;
    grid.SetColWidth(col, com::ToInt32(com::Variant(width)));
  }
}

// --- Modified flag and tabs -----------------------------------------------------------------

void ControlManager::SetModified(bool modified) {
  if (!vxVxo_) throw com::VbError(com::kVbObjectNotSet);
  // Changed is raised only on the step from unmodified to modified. Starting unmodified, the calls
  // true, true, false, true raise it twice. The flag is stored first, so a listener that reads it
  // finds it already set.
  if (vxVxo_->Modified() == modified) return;
  vxVxo_->SetModified(modified);
  if (modified) ui::Raise(Changed);
}

void ControlManager::m_ts_Click() {
  RequireInfo()->Display();
}

// Passes the grid's selected row, from which the information object can tell which value the
// button was pressed for.
void ControlManager::m_btnExt_Click() {
  RequireInfo()->ClickOnExtBtn(RequireGrid().RowSel());
}

}  // namespace designer
