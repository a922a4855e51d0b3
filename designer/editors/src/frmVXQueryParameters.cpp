// frmVXQuery: the parameter grid. Its rows follow the count of parameters the data source finds
// in the text, by position only, a second after the last change of the text; each cell opens its
// in-place editor on a click: the name list, the Yes/No list or the test value box.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "com/ComError.h"
#include "editors/QueryLineBreaks.h"
#include "editors/frmVXQuery.h"
#include "foundation/Utilitaires.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr const char* kQueryParameterIsNotText = "N";
constexpr const char* kQueryParameterFirstTestValue = "0";
// Below this height a row, the grid shows a vertical scroll bar the editors keep clear of.
constexpr int32_t kQueryParameterRowScrollHeight = 289;
constexpr int32_t kQueryParameterScrollBarWidth = 256;
// Codes up to this one open an editor with the cell's text; above it, a character was typed.
constexpr int32_t kQueryParameterOpenCode = 32;

int32_t QueryParameterTwips(double value) {
  // Halves go to the even number.
  return static_cast<int32_t>(std::nearbyint(value));
}

// The width of an editor over a grid: clear of its scroll bar, never negative.
int32_t QueryParameterEditorWidth(const ui::HFlexGrid& grid, double width) {
  if (grid.Height() < kQueryParameterRowScrollHeight * grid.Rows())
    width -= kQueryParameterScrollBarWidth;
  return QueryParameterTwips(std::max(width, 0.0));
}

// The character of a 16-bit code, as the grid hands it on.
std::string QueryParameterCharacter(int32_t code) {
  return win::ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
}

}  // namespace

void frmVXQuery::ConnectParameterGrid() {
  tmrUpdateParameters.OnTimer = [this] { tmrUpdateParameters_Timer(); };
  m_gridParameters.OnClick = [this] { m_gridParameters_Click(); };
  m_gridParameters.OnDblClick = [this] { m_gridParameters_DblClick(); };
  m_gridParameters.OnKeyPress = [this](int32_t& keyAscii) { m_gridParameters_KeyPress(keyAscii); };
  m_gridParameters.OnScroll = [this] {
    for (ui::Control* editor :
         std::initializer_list<ui::Control*>{&m_comboAtt, &m_comboIsTxt, &m_TextBoxU})
      editor->SetVisible(false);
  };
  m_comboAtt.OnValidate = [this](bool&) { CommitParameterCombo(m_comboAtt); };
  m_comboIsTxt.OnValidate = [this](bool&) { CommitParameterCombo(m_comboIsTxt); };
  m_TextBoxU.OnValidate = [this](bool&) { m_TextBoxU_Validate(); };
  m_TextBoxU.OnKeyDown = [this](int16_t& keyCode, int16_t) {
    ParameterEditorKeyDown(m_gridParameters, m_TextBoxU, keyCode);
  };
  m_TextBoxU.OnKeyPress = [this](int32_t& keyAscii) {
    if (keyAscii == ui::vbKeyReturn) m_btnShowResults_Click();
  };
  DefaultWhileFocused(m_TextBoxU, m_btnShowResults);
}

void frmVXQuery::InitParameters() {
  for (ui::Control* hidden :
       std::initializer_list<ui::Control*>{&m_TextBoxU, &m_comboAtt, &m_comboIsTxt})
    hidden->SetVisible(false);
  ShowParameterSection(false);
  if (IsDiagramTypeQuery()) return;
  m_comboIsTxt.AddItem(kParameterIsText);
  m_comboIsTxt.AddItem(kQueryParameterIsNotText);
  m_comboAtt.Clear();
  if (attributeQuery_) {
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(
        attributeQuery_->QueryInterface(IVxAttribute::kIid, attribute.ReleaseAndGetVoidAddress()));
    com::Bstr name;
    com::ThrowIfFailed(attribute->Name(&name));
    Utilitaires::FillAttributeNameCombo(m_comboAtt, objectType_.Get(), name.str());
  } else {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(
        objectType_->QueryInterface(IVxElementType::kIid, elementType.ReleaseAndGetVoidAddress()));
    com::ComPtr<IVxDiagramTypeSet> diagramTypes;
    com::ThrowIfFailed(elementType->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
    LONG count = 0;
    if (diagramTypes) com::ThrowIfFailed(diagramTypes->Count(&count));
    for (LONG index = 1; index <= count; ++index) {
      com::ComPtr<IVxDiagramType> diagramType;
      com::ThrowIfFailed(diagramTypes->Item(index, diagramType.ReleaseAndGetAddressOf()));
      Utilitaires::FillAttributeNameCombo(m_comboAtt, diagramType.Get(), "");
    }
    m_comboAtt.AddItem(kDiagramTypeParameter);
    m_comboAtt.AddItem(kDiagramNameParameter);
  }
  UpdateParameters();
  LONG stored = 0;
  if (storedParameters_) com::ThrowIfFailed(storedParameters_->Count(&stored));
  for (LONG row = 1; row <= stored && row < m_gridParameters.Rows(); ++row) {
    com::ComPtr<IVxQueryParameter> parameter;
    com::ThrowIfFailed(storedParameters_->Item(row, parameter.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(parameter->Name(&name));
    VARIANT_BOOL isText = VARIANT_FALSE;
    com::ThrowIfFailed(parameter->IsText(&isText));
    m_gridParameters.SetTextMatrix(row, 0, name.str());
    m_gridParameters.SetTextMatrix(
        row, 1, isText != VARIANT_FALSE ? kParameterIsText : kQueryParameterIsNotText);
  }
}

void frmVXQuery::UpdateParameters() {
  HideParameterEditors();
  m_gridQuery.Clear();
  queryText_ = FoldLineBreaks(queryText_);
  if (IsDiagramTypeQuery()) return;
  // A text that cannot be prepared keeps the rows of the last one that could.
  com::ComPtr<IVxQueryCursor> cursor;
  if (!dataSource_ ||
      FAILED(dataSource_->PrepareQuery(com::Bstr(queryText_), cursor.ReleaseAndGetAddressOf())) ||
      !cursor)
    return;
  try {
    com::ComPtr<IVxQueryParameters> parameters;
    com::ThrowIfFailed(cursor->Parameters(parameters.ReleaseAndGetAddressOf()));
    LONG count = 0;
    com::ThrowIfFailed(parameters->Count(&count));
    // -1: the data source cannot tell.
    if (count == -1) return;
    parameterCountRead_ = true;
    ShowParameterSection(count != 0);
    Form_Resize();
    SetParameterRows(static_cast<int32_t>(count));
  } catch (const com::ComError& failure) {
    ui::MsgBox(failure.Description(), ui::vbExclamation, failure.Source());
  }
}

void frmVXQuery::SetParameterRows(int32_t count) {
  if (count == 0) return;
  ShowParameterSection(true);
  m_gridParameters.SetRows(count + 1);
  m_gridParameters.SetFixedRows(1);
  m_gridParameters.SetCols(static_cast<int32_t>(parameterTitles_.size()));
  for (size_t column = 0; column < parameterTitles_.size(); ++column)
    m_gridParameters.SetTextMatrix(0, static_cast<int32_t>(column), parameterTitles_[column]);
  for (int32_t row = 1; row <= count; ++row) {
    if (m_gridParameters.TextMatrix(row, 1).empty())
      m_gridParameters.SetTextMatrix(row, 1, kParameterIsText);
    if (m_gridParameters.TextMatrix(row, 2).empty())
      m_gridParameters.SetTextMatrix(row, 2, kQueryParameterFirstTestValue);
  }
  for (int32_t row = 1; row <= count; ++row) {
    m_gridParameters.SetRow(row);
    m_gridParameters.SetCol(2);
    m_gridParameters.SetCellAlignment(ui::flexAlignLeftCenter);
  }
}

void frmVXQuery::ShowParameterSection(bool visible) {
  m_gridParameters.SetVisible(visible);
  m_labelParameters.SetVisible(visible);
  picSplitter[1].SetVisible(visible);
}

void frmVXQuery::HideParameterEditors() {
  for (ui::Control* editor :
       std::initializer_list<ui::Control*>{&m_comboAtt, &m_comboIsTxt, &m_TextBoxU})
    editor->SetVisible(false);
  currentEditor_ = nullptr;
}

ui::Control* frmVXQuery::PlaceParameterEditor(int32_t column) {
  switch (column) {
    case 0:
      PlaceCombo(m_comboAtt);
      return &m_comboAtt;
    case 1:
      PlaceCombo(m_comboIsTxt);
      return &m_comboIsTxt;
    case 2:
      PlaceTextBox();
      return &m_TextBoxU;
    default:
      return nullptr;
  }
}

frmVXQuery::EditorPlacement frmVXQuery::GetComboPlacement(ui::HFlexGrid& grid) {
  grid.SetRow(grid.RowSel());
  grid.SetCol(grid.ColSel());
  const double left = grid.Left() + grid.CellLeft() - 24;
  const double top = grid.Top() + grid.CellTop() - (m_comboAtt.Height() - grid.CellHeight()) * 0.5;
  double width = grid.CellWidth() + 16;
  if (grid.Left() + grid.Width() < left + width) width = grid.Left() + grid.Width() - left;
  return {QueryParameterTwips(left), QueryParameterTwips(top),
          QueryParameterEditorWidth(grid, width), m_comboAtt.Height()};
}

void frmVXQuery::PlaceCombo(ui::ComboBox& combo) {
  const EditorPlacement place = GetComboPlacement(m_gridParameters);
  combo.Move(place.left, place.top, place.width);
  combo.SetVisible(true);
  combo.SetFocus();
}

frmVXQuery::EditorPlacement frmVXQuery::GetTextBoxPlacement(ui::HFlexGrid& grid) {
  grid.SetRow(grid.RowSel());
  grid.SetCol(grid.ColSel());
  const int32_t left = grid.Left() + grid.CellLeft();
  const int32_t top = grid.Top() + grid.CellTop();
  int32_t width = grid.CellWidth() - 56;
  if (grid.Left() + grid.Width() < left + width) width = grid.Left() + grid.Width() - left - 56;
  return {left, top, QueryParameterEditorWidth(grid, width), grid.CellHeight() - 8};
}

void frmVXQuery::PlaceTextBox() {
  const EditorPlacement place = GetTextBoxPlacement(m_gridParameters);
  m_TextBoxU.Move(place.left, place.top, place.width, place.height);
  m_TextBoxU.SetText(m_gridParameters.Text());
  m_TextBoxU.SetVisible(true);
  m_TextBoxU.SetFocus();
}

void frmVXQuery::ShowParameterEditor(ui::HFlexGrid& grid, ui::Control& editor, int32_t code) {
  if (code > kQueryParameterOpenCode || code < 0) {
    if (&editor == &m_comboIsTxt) {
      // Only Y and N can be picked by typing, in either case.
      const std::string typed = win::ToUpper(QueryParameterCharacter(code));
      if (typed == kParameterIsText) m_comboIsTxt.SetListIndex(0);
      if (typed == kQueryParameterIsNotText) m_comboIsTxt.SetListIndex(1);
    } else if (&editor == &m_TextBoxU) {
      m_TextBoxU.SetText(QueryParameterCharacter(code));
      m_TextBoxU.SetSelStart(1);
    }
  } else if (&editor == &m_comboIsTxt) {
    int32_t match = -1;
    for (int32_t index = 0; index < m_comboIsTxt.ListCount() && match < 0; ++index)
      if (m_comboIsTxt.List(index) == grid.Text()) match = index;
    m_comboIsTxt.SetListIndex(match);
  } else if (&editor == &m_comboAtt) {
    m_comboAtt.SetText(grid.Text());
  } else {
    m_TextBoxU.SetText(grid.Text());
  }
  editor.SetVisible(true);
  editor.SetFocus();
}

void frmVXQuery::ParameterEditorKeyDown(ui::HFlexGrid& grid, ui::TextBox& editor, int16_t keyCode) {
  // The focus leaving the box validates it, which lets go of the current editor: Enter and Esc
  // keep it, so that a key typed into the grid opens the box again.
  ui::Control* const current = currentEditor_;
  switch (keyCode) {
    case ui::vbKeyReturn:
      if (editor.Text() != grid.Text()) MarkModified();
      grid.SetText(editor.Text());
      grid.SetFocus();
      editor.SetVisible(false);
      currentEditor_ = current;
      break;
    case ui::vbKeyEscape:
      editor.SetText(grid.Text());
      editor.SetVisible(false);
      grid.SetFocus();
      currentEditor_ = current;
      break;
    case ui::vbKeyUp:
    case ui::vbKeyDown:
      if (editor.Visible()) break;
      grid.SetFocus();
      ui::DoEvents();
      if (keyCode == ui::vbKeyUp && grid.Row() > grid.FixedRows()) grid.SetRow(grid.Row() - 1);
      if (keyCode == ui::vbKeyDown && grid.Row() < grid.Rows() - 1) grid.SetRow(grid.Row() + 1);
      break;
    default:
      break;
  }
}

void frmVXQuery::tmrUpdateParameters_Timer() {
  // Once a start: the next change starts it again.
  tmrUpdateParameters.SetEnabled(false);
  UpdateParameters();
}

void frmVXQuery::m_gridParameters_Click() {
  currentEditor_ = PlaceParameterEditor(m_gridParameters.Col());
  if (currentEditor_)
    ShowParameterEditor(m_gridParameters, *currentEditor_, kQueryParameterOpenCode);
}

void frmVXQuery::m_gridParameters_DblClick() {
  if (m_gridParameters.MouseRow() == 0) AutoFitColumn(m_gridParameters);
}

void frmVXQuery::m_gridParameters_KeyPress(int32_t keyAscii) {
  // The editor opens where it was last placed and commits into the current cell.
  if (currentEditor_) ShowParameterEditor(m_gridParameters, *currentEditor_, keyAscii);
}

void frmVXQuery::CommitParameterCombo(ui::ComboBox& combo) {
  if (combo.Text() != m_gridParameters.Text()) MarkModified();
  // Any name typed is taken, also one that is no attribute.
  m_gridParameters.SetText(combo.Text());
  m_gridParameters.SetFocus();
  HideParameterEditors();
}

void frmVXQuery::m_TextBoxU_Validate() {
  // A test value left by the focus is no edit of the query: nothing is marked.
  m_gridParameters.SetText(m_TextBoxU.Text());
  HideParameterEditors();
}

}  // namespace designer
