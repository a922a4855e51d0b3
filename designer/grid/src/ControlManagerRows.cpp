// ControlManager: the row editor table applied (SetEdtControl, GetEdtControl), the lists it
// fills and the "Data Source" row's tool tip.
#include "ControlRequired.h"
#include "RowEditorTable.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// The first entry whose label stands on `row` (a label on two rows stands on the upper one).
const RowEntry* FindEntry(const ControlManager& cm, const VXConst& dictionary, int32_t row) {
  // The label is a pointer to a VXConst method, so its text is asked of the dictionary on each
  // pass. Every entry tried costs one GetRow search.
  for (const RowEntry& entry : RowEditorTable()) {
    if (cm.GetRow((dictionary.*entry.label)()) == row) return &entry;
  }
  return nullptr;
}

// The names of a project's flag or pattern models, in project order.
template <class List, class Item>
std::vector<std::string> ModelNames(IVxProject& project, HRESULT (IVxProject::*models)(List**)) {
  com::ComPtr<List> list;
  // The method pointer selects which collection is read, so one template serves both model kinds.
  com::ThrowIfFailed((project.*models)(list.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  std::vector<std::string> names;
  // The collection counts from 1: a count of 3 reads items 1, 2 and 3.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<Item> model;
    com::ThrowIfFailed(list->Item(i, model.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(model->Name(&name));
    names.push_back(name.str());
  }
  return names;
}

}  // namespace

// Without a tab strip or a selected tab the key is empty, so callers can compare it without a null
// check.
std::string ControlManager::SelectedTabKey() const {
  ui::Tab* selected = tabStrip_ ? tabStrip_->SelectedItem() : nullptr;
  return selected ? selected->Key() : std::string();
}

bool ControlManager::IsRow(int32_t row, const std::string& label) const {
  return GetRow(label) == row;
}

void ControlManager::FillFonts(ui::ComboBox& list) {
  list.Clear();
  LONG count = 0;
  com::ThrowIfFailed(vxFont_->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::Bstr name;
    com::ThrowIfFailed(vxFont_->FontName(i, &name));
    list.AddItem(name.str());
  }
  // The empty entry lets an empty cell find a match in SelectCellEntry. Being last, it leaves font
  // i at list index i - 1.
  list.AddItem("");
}

void ControlManager::FillPatternModels(ui::ComboBox& list) {
  if (!vxProject_) throw com::VbError(com::kVbObjectNotSet);
  list.Clear();
  list.AddItem("");
  for (const std::string& name :
       ModelNames<IVxPatternModelList, IVxPatternModel>(*vxProject_, &IVxProject::PatternModels)) {
    // Each name is inserted at the top, which reverses the project's order: models A, B, C appear
    // as C, B, A, then the empty entry.
    list.AddItem(name, 0);
  }
}

void ControlManager::FillFlagModels(ui::ComboBox& list) {
  if (!vxProject_) throw com::VbError(com::kVbObjectNotSet);
  list.Clear();
  for (const std::string& name :
       ModelNames<IVxFlagModelList, IVxFlagModel>(*vxProject_, &IVxProject::FlagModels)) {
    // Appended, so flag models keep the project's order, unlike the pattern models.
    list.AddItem(name);
  }
  list.AddItem("");
}

// Judges by the list's text, not the cell's, so the list must already show the row's value.
void ControlManager::UpdateDataSourceToolTip() {
  Required(btnExt_).SetToolTipText(Required(cmbList_).Text().empty()
                                       ? dictionary_->NewDataSource()
                                       : dictionary_->EditDataSource());
}

ui::Control* ControlManager::SetEdtControl(int32_t row) {
  const RowEntry* entry = FindEntry(*this, *dictionary_, row);
  // A row outside the table gets only a tool tip here; no control is placed, and the information
  // object names the editor.
  if (!entry) {
    Required(btnExt_).SetToolTipText(SelectedTabKey() == dictionary_->Filters()
                                         ? dictionary_->FilterEffect()
                                         : dictionary_->Edit());
    return RequireInfo()->GetEdtControl(row);
  }
  // An entry without a tool tip leaves the button's previous text in place.
  if (entry->toolTip) Required(btnExt_).SetToolTipText((dictionary_.get()->*entry->toolTip)());
  switch (entry->placement) {
    case RowPlacement::Text:
      MoveTxtAscii();
      break;
    // The order sets the text box's width, since a visible button over the cell is subtracted.
    // With the cell from 2100 to 5100 and a button 300 wide at 4800, the box is 3000 - 56 - 300 =
    // 2644 wide without a scroll bar. Placed while the button is hidden, as TextThenButton allows,
    // it is 2944.
    case RowPlacement::ButtonThenText:
      MoveBtnExt();
      MoveTxtAscii();
      break;
    case RowPlacement::TextThenButton:
      MoveTxtAscii();
      MoveBtnExt();
      break;
    case RowPlacement::Unicode:
      MoveTxtUnicode();
      break;
    case RowPlacement::Symbol:
      MoveTxtUnicode();
      MoveBtnBrw();
      MoveBtnEdt();
      break;
    case RowPlacement::List:
      VexloUtils::FillEffectCombo(entry->vocabulary, Required(cmbList_), entry->addEmpty);
      MoveCmbList();
      break;
    case RowPlacement::ButtonOnly:
      MoveBtnExt();
      break;
    case RowPlacement::Fonts:
      FillFonts(Required(cmbList_));
      MoveBtnExt();
      MoveCmbList();
      break;
    case RowPlacement::Color:
      // The button must be visible before SavePictureColor, which otherwise returns without
      // painting it.
      MoveBtnClr();
      SavePictureColor();
      MoveTxtAscii();
      break;
    case RowPlacement::DataSource:
      MoveBtnExt();
      InitCmbDataSource(Required(cmbList_));
      MoveCmbList();
      // The cell's entry is selected now rather than left to ShowEditor, because the tool tip on
      // the next line depends on the list's text.
      SelectCellEntry(*cmbList_);
      UpdateDataSourceToolTip();
      break;
    case RowPlacement::PatternModels:
      FillPatternModels(Required(cmbList_));
      MoveCmbList();
      break;
    case RowPlacement::FlagModels:
      FillFlagModels(Required(cmbList_));
      MoveCmbList();
      break;
    case RowPlacement::Builders:
      PlexisUtil::InitCmbBuilderCLSID(Required(cmbList_), false);
      MoveBtnExt();
      MoveCmbList();
      break;
    case RowPlacement::Panel:
      break;
  }
  // The information object, not the entry's editor field, decides which control AskEditor
  // receives.
  return RequireInfo()->GetEdtControl(row);
}

// A pure lookup that moves and shows nothing. Null means the row is not in the table or its entry
// has no editor.
ui::Control* ControlManager::GetEdtControl(int32_t row) {
  const RowEntry* entry = FindEntry(*this, *dictionary_, row);
  if (!entry) return nullptr;
  switch (entry->editor) {
    case RowEditor::Ascii:
      return txtAscii_;
    case RowEditor::Unicode:
      return txtUnicode_;
    case RowEditor::List:
      return cmbList_;
    case RowEditor::None:
      break;
  }
  return nullptr;
}

void ControlManager::m_cmbList_Click() {
  ui::ComboBox& list = Required(cmbList_);
  // Selections made by code while the list is hidden must not store anything.
  if (!list.Visible()) return;
  // A text that differs from the cell goes to CommitWhenChanged, which stores it only if the list
  // is the editor opened on the cells. The Data Source handling below therefore runs just for an
  // unchanged choice.
  if (list.Text() != CellText()) {
    CommitWhenChanged(list, true);
    return;
  }
  if (!IsRow(RequireGrid().RowSel(), dictionary_->DataSource())) return;
  UpdateDataSourceToolTip();
  // With no data source chosen, the focus moves to the button, whose tool tip now offers a new
  // one.
  if (list.Text().empty() && ExtensionButtonShown()) btnExt_->SetFocus();
}

}  // namespace designer
