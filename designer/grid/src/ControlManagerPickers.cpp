// ControlManager: the colour button, the font choice and the symbol browse and edit buttons
// with the symbol editor's events.
//
// The symbol objects get the project's folder handed to them; the process's current directory
// never changes, since other code of the process resolves relative paths against it.
#include "ControlRequired.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/IVxObjApp.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IInformation.h"
#include "grid/IInformationSymbol.h"
#include "grid/VXConst.h"
#include "schematic/ByName.h"
#include "schematic/LibraryFolder.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// The text goes through a Variant, so com::ToInt32 decides how it converts. Both callers test for
// an empty cell first and handle that case themselves.
int32_t CellNumber(const std::string& text) {
  return com::ToInt32(com::Variant(text));
}

// The sink of the current symbol editor's events; it calls its controller through a plain
// pointer, so the editor does not keep the controller alive.
class SymbolEditorSink : public com::ComObject<IVxSymbolEditorEvents> {
 public:
  using Handler = std::function<void(const std::string&)>;
  // All three handlers have the same type, so the compiler cannot catch a swapped pair: the order
  // is open, close, save.
  SymbolEditorSink(Handler open, Handler close, Handler save)
      : open_(std::move(open)), close_(std::move(close)), save_(std::move(save)) {}

  HRESULT OnOpenEditor() override { return Call(open_, {}); }
  HRESULT OnCloseEditor() override { return Call(close_, {}); }
  HRESULT OnSaveSymbol(const com::Bstr& name) override { return Call(save_, name.str()); }

 private:
  // Runs the handler inside com::ComCall, because a C++ exception must not leave a COM method. A
  // handler that returns normally yields S_OK.
  static HRESULT Call(const Handler& handler, const std::string& name) {
    return com::ComCall([&] {
      handler(name);
      return S_OK;
    });
  }
  Handler open_, close_, save_;
};

}  // namespace

// --- Colour ---------------------------------------------------------------------------------

void ControlManager::MoveBtnClr() {
  // Must come first: CellTop and CellHeight below describe the grid's current cell, and this makes
  // the selected row current without the grid's cell events acting on it.
  SelectRowSel();
  ui::HFlexGrid& grid = RequireGrid();
  int32_t buttonWidth = Required(btnExt_).Width();
  // Right-aligns the button in the grid. With the grid at 100, 5000 wide, and a button 300 wide,
  // left is 4800 less the margin, then less the scroll bar's width when the rows overflow the
  // grid's height.
  int32_t left = grid.Left() + grid.Width() - buttonWidth - kButtonMargin;
  if (grid.Height() < grid.Rows() * kRowHeightForScroll) left -= kScrollBarWidth;
  Required(picColor_).Move(left, grid.Top() + grid.CellTop() - 16, buttonWidth, grid.CellHeight());
  picColor_->SetVisible(true);
}

// Maps the three colour labels to their effect code and reads that effect from the project. For
// another label it returns 0 before the project is looked at, so a missing project raises an error
// just for the colour rows.
int32_t ControlManager::DefaultColor(const std::string& label) const {
  GraphicParameterCode code;
  if (label == dictionary_->LineColor()) {
    code = GraphicParameterCode::LineColor;
  } else if (label == dictionary_->FillColor()) {
    code = GraphicParameterCode::FillColor;
  } else if (label == dictionary_->TextColor()) {
    code = GraphicParameterCode::TextColor;
  } else {
    return 0;
  }
  if (!vxProject_) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IEffectOwner> parameters;
  com::ThrowIfFailed(vxProject_.As(&parameters));
  com::Variant value;
  com::ThrowIfFailed(parameters->GetEffect(CodeNumber(code), &value));
  return com::ToInt32(value);
}

// Reads the parts from vxColor_, so the colour must have been set or chosen there beforehand.
void ControlManager::PaintColorButton() {
  LONG red = 0, green = 0, blue = 0;
  com::ThrowIfFailed(vxColor_->Red(&red));
  com::ThrowIfFailed(vxColor_->Green(&green));
  com::ThrowIfFailed(vxColor_->Blue(&blue));
  // Red takes the low byte, green the next, blue the third: red 255, green 128, blue 0 gives 255 +
  // 32768 = 33023.
  Required(picColor_).SetBackColor(red | (green << 8) | (blue << 16));
}

// Loads the row's colour into vxColor_ and paints the button with it; the row itself is not
// changed. A hidden button ends it at once, so MoveBtnClr has to run before it.
void ControlManager::SavePictureColor() {
  if (!picColor_ || !picColor_->Visible()) return;
  ui::HFlexGrid& grid = RequireGrid();
  const std::string& value = grid.TextMatrix(grid.RowSel(), 1);
  int32_t color =
      value.empty() ? DefaultColor(grid.TextMatrix(grid.RowSel(), 0)) : CellNumber(value);
  com::ThrowIfFailed(vxColor_->SetColor(color));
  PaintColorButton();
}

void ControlManager::m_btnClr_Click() {
  if (SelectedTabKey() == dictionary_->Synthesis()) return;
  ui::HFlexGrid& grid = RequireGrid();
  // A copy rather than a reference, since it is compared again after the dialog has returned.
  const std::string value = grid.TextMatrix(grid.RowSel(), 1);
  // The dialog starts from the cell's number. An empty cell gives -1 on the line, fill and text
  // colour rows and 0 on other rows.
  int32_t seed = 0;
  if (!value.empty()) {
    seed = CellNumber(value);
  } else {
    const std::string& label = grid.TextMatrix(grid.RowSel(), 0);
    if (label == dictionary_->LineColor() || label == dictionary_->FillColor() ||
        label == dictionary_->TextColor()) {
      seed = -1;
    }
  }
  com::ThrowIfFailed(vxColor_->Show(seed, VARIANT_TRUE));
  LONG chosen = -1;
  com::ThrowIfFailed(vxColor_->ChosenColor(&chosen));
  // -1 means nothing was chosen. The comparison is between texts, so a cell holding "0255" counts
  // as changed when 255 is chosen, while "255" does not.
  if (chosen != -1 && std::to_string(chosen) != value) {
    PaintColorButton();
    // The text box gets the number before Save runs, as Save takes no argument that could carry
    // it.
    Required(txtAscii_).SetText(std::to_string(chosen));
    RequireInfo()->Save();
    SetModified(true);
  }
  if (txtAscii_ && txtAscii_->Visible()) txtAscii_->SetFocus();
}

// --- Fonts ----------------------------------------------------------------------------------

void ControlManager::EditFont() {
  // Seeds the font dialog with the cell's text. An index of -1 or an empty name leaves the list
  // and the cell untouched. There is no Save here: the list is left focused on the chosen name.
  ui::HFlexGrid& grid = RequireGrid();
  LONG index = -1;
  com::ThrowIfFailed(vxFont_->ChooseFont(com::Bstr(grid.TextMatrix(grid.Row(), 1)), &index));
  if (index == -1) return;
  com::Bstr name;
  com::ThrowIfFailed(vxFont_->FontName(index, &name));
  if (name.str().empty()) return;
  ui::ComboBox& list = Required(cmbList_);
  // Filling clears the list, so it has to precede SetText or the chosen name would be lost.
  FillFonts(list);
  list.SetText(name.str());
  Required(btnExt_).SetVisible(true);
  list.SetVisible(true);
  list.SetFocus();
}

// --- Symbols --------------------------------------------------------------------------------

std::string ControlManager::ProjectFolder() const {
  // Without a project this throws; a path that yields no folder gives an empty string, and both
  // callers then skip SetFolder.
  if (!vxProject_) throw com::VbError(com::kVbObjectNotSet);
  com::Bstr path;
  com::ThrowIfFailed(vxProject_->Path(&path));
  return schematic::LibraryFolderOf(path.str()).value_or(std::string());
}

void ControlManager::m_btnBrw_Click() {
  // Stores a pending typed text first, so that the cell read below as the current symbol is up to
  // date.
  CommitTypedText();
  ui::HFlexGrid& grid = RequireGrid();
  // Taken once, so the choice lands on the row the button was pressed for even if the selection
  // moves while the browser is open.
  int32_t row = grid.Row();
  auto symbol = std::dynamic_pointer_cast<IInformationSymbol>(RequireInfo());
  if (!symbol) throw com::VbError(com::kVbTypeMismatch);
  int16_t fontNumber = symbol->FontNumber();
  std::string folder = ProjectFolder();
  if (!folder.empty()) com::ThrowIfFailed(vxBrowser_->SetFolder(com::Bstr(folder)));

  const std::string current = grid.TextMatrix(row, 1);
  VARIANT_BOOL chosen = VARIANT_FALSE;
  com::ThrowIfFailed(vxBrowser_->Browse(com::Bstr(current), fontNumber, 0, &chosen));
  if (chosen != VARIANT_TRUE) return;
  // The browser opens for whichever row is current, but the choice is kept just for these three
  // symbol rows.
  if (!IsRow(row, dictionary_->SymbolName()) && !IsRow(row, dictionary_->DefaultNodeSymbol()) &&
      !IsRow(row, dictionary_->DefaultFlagSymbol())) {
    return;
  }
  com::Bstr name;
  com::ThrowIfFailed(vxBrowser_->ChosenSymbol(&name));
  if (name.str() == current) return;
  // Cell and text box receive the same name before Save, so the box holds no older text that would
  // differ from the cell.
  grid.SetTextMatrix(row, 1, name.str());
  Required(txtUnicode_).SetText(name.str());
  RequireInfo()->Save();
  SetModified(true);
}

void ControlManager::m_btnEdt_Click() {
  CommitTypedText();
  // Disconnects before releasing, so the previous editor can no longer call this controller. This
  // happens before the name is checked: a name starting with "#" opens nothing, yet the previous
  // editor is already let go.
  vxSymbolEvents_.Disconnect();
  vxSymbol_.Reset();
  std::string folder = ProjectFolder();

  ui::HFlexGrid& grid = RequireGrid();
  std::string symbolName;
  std::string parent;
  // On this tab the symbol's name stands in the label column and the parent comes from the
  // information object. On other tabs the name is the cell's value and the parent stays empty.
  if (SelectedTabKey() == dictionary_->SubElement()) {
    symbolName = grid.TextMatrix(grid.Row(), 0);
    auto symbol = std::dynamic_pointer_cast<IInformationSymbol>(RequireInfo());
    if (!symbol) throw com::VbError(com::kVbTypeMismatch);
    parent = symbol->SymbolName();
  } else {
    symbolName = grid.TextMatrix(grid.Row(), 1);
  }
  if (symbolName.starts_with("#")) return;

  com::ComPtr<IVxSymbolEditor> editor;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSymbolEditor, &editor));
  // Built once and reused for later editors. The handlers capture a bare this, so the connection
  // must end before the controller does.
  if (!vxSymbolSink_) {
    com::ComPtr<SymbolEditorSink> sink;
    com::ThrowIfFailed(com::MakeObject(
        &sink, [this](const std::string&) { m_vxSymbol_OnOpenEditor(); },
        [this](const std::string&) { m_vxSymbol_OnCloseEditor(); },
        [this](const std::string& name) { m_vxSymbol_OnSaveSymbol(name); }));
    vxSymbolSink_ = sink;
  }
  // Connected before Open, so an event raised while opening is not missed. vxSymbol_ is assigned
  // after that, and a failed connection leaves it null.
  com::ThrowIfFailed(
      vxSymbolEvents_.Connect<IVxSymbolEditorEvents>(editor.Get(), vxSymbolSink_.Get()));
  vxSymbol_ = editor;
  if (!folder.empty()) com::ThrowIfFailed(vxSymbol_->SetFolder(com::Bstr(folder)));
  com::ThrowIfFailed(
      vxSymbol_->Open(com::Bstr(symbolName), Required(currentForm_).hWnd(), com::Bstr(parent)));
}

void ControlManager::m_vxSymbol_OnOpenEditor() {
  // The form stays disabled until the editor's close event enables it again.
  Required(currentForm_).SetEnabled(false);
}

void ControlManager::m_vxSymbol_OnCloseEditor() {
  try {
    // Enabling comes first because a disabled window cannot take the focus.
    Required(currentForm_).SetEnabled(true);
    currentForm_->SetFocus();
  } catch (...) {
    // The editor has closed either way; a host that cannot take the focus stays as it is.
  }
}

void ControlManager::m_vxSymbol_OnSaveSymbol(const std::string& name) {
  try {
    ui::HFlexGrid& grid = RequireGrid();
    bool subSymbols = SelectedTabKey() == dictionary_->SubElement();
    // Row 0 means no value row is selected, so the row is looked up: by the saved name on the
    // sub-element tab, by the symbol name label elsewhere. QuietCells keeps the move from opening
    // an editor.
    if (grid.RowSel() == 0) {
      QuietCells quiet(*this);
      grid.SetRow(GetRow(subSymbols ? name : dictionary_->SymbolName()));
    }
    // Sub-elements carry their name in the label column, so their value cell is left alone.
    if (!subSymbols) {
      grid.SetTextMatrix(grid.RowSel(), 1, name);
      Required(txtUnicode_).SetText(name);
    }
    RequireInfo()->Save();
    SetModified(true);
  } catch (...) {
    RequireInfo()->Save();
  }
}

}  // namespace designer
