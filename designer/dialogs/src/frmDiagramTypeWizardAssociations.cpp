// frmDiagramTypeWizard: the associations tab's actions: the current and highlighted cell, the
// list's events and the toolbar (check marks, imports, create, the query and identifier
// editors, delete).
#include <algorithm>
#include <string>

#include "com/ComError.h"
#include "com/VbError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXCreateElementType.h"
#include "foundation/DatasetManager.h"
#include "foundation/FreshInstance.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/VXConst.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer {

namespace {

// Turns a manager that is not set into the Visual Basic "object not set" error instead of a null
// dereference. The reference belongs to the program state; callers must not keep or free it.
DatasetManager& AssociationsObjectMgr(const Start::ProgramState& program) {
  if (!program.g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  return *program.g_oSchematicObjectMgr;
}

}  // namespace

// Decides whether the selected row's query and identifier may be edited. A type created in this
// wizard may be, and so may one that still lacks a query or an identifier. A complete type
// qualifies only under a custom query, and only if the snapshot does not list its name as already
// existing. So an older type with both cells filled is refused, but is accepted once one of them
// is empty.
bool frmDiagramTypeWizard::CanEditSelectedElementType() {
  const ui::ListItem* row = lvwElementTypes.SelectedItem();
  if (!row) return false;
  if (IsCreatedHere(row->Text())) return true;
  if (CellText(*row, kQueryCell).empty() || CellText(*row, kIdentifierCell).empty()) return true;
  return customQuery_ && snapshot_ && !snapshot_->WasPreExistingElementTypeName(row->Text());
}

// Tries an exact hit first, then the row whose vertical band holds the mouse, which also catches a
// click beside the row's content, and last the selected row. The band excludes its edges: a row at
// 100 with height 20 matches 101 to 119. The result can be null, for instance when the list is
// empty.
ui::ListItem* frmDiagramTypeWizard::RowUnderMouse(const ui::ListView& list) const {
  if (ui::ListItem* hit = list.HitTest(mouseX_, mouseY_)) return hit;
  for (const auto& item : list.Items()) {
    if (item->Top() < mouseY_ && mouseY_ < item->Top() + item->Height()) return item.get();
  }
  return list.SelectedItem();
}

// Keeps selection, current cell and bold highlight in step. A null row or cell means "take it from
// the last mouse position". Afterwards currentCell_ is null if the row may not be edited, and
// lvwElementTypes_DblClick relies on that.
void frmDiagramTypeWizard::SelectElementTypeCell(ui::ListItem* row, ui::ListSubItem* cell) {
  if (!row) row = RowUnderMouse(lvwElementTypes);

  bool editable = false;
  if (row) {
    row->EnsureVisible();
    lvwElementTypes.SetSelectedItem(row);
    editable = CanEditSelectedElementType();
  }
  // Rows may have been removed or refilled since the last call, so the remembered pointer is
  // checked against the cells now in the list before anything is called on it.
  if (highlightedCell_ && !IsListCell(highlightedCell_)) highlightedCell_ = nullptr;

  if (!editable) {
    if (highlightedCell_) highlightedCell_->SetBold(false);
    highlightedCell_ = nullptr;
    currentCell_ = nullptr;
  } else {
    if (!cell) cell = CellUnderMouse(*row);
    // Last resort when neither the caller nor the mouse position gives a cell: the cell
    // highlighted so far stays the current one.
    if (!cell) cell = highlightedCell_;
    currentCell_ = cell;
    if (cell) {
      // Bold is taken off the old cell before the new one gets it, so choosing the same cell again
      // leaves it bold.
      if (highlightedCell_) highlightedCell_->SetBold(false);
      cell->SetBold(true);
      highlightedCell_ = cell;
    }
  }
  lvwElementTypes.Refresh();
}

// Compares the stored horizontal position with each column's extent, edges excluded: a column at
// 1000 with width 500 takes 1001 to 1499. A position outside the columns gives null.
ui::ListSubItem* frmDiagramTypeWizard::CellUnderMouse(ui::ListItem& row) const {
  for (const auto& column : lvwElementTypes.Columns()) {
    const float left = Utilitaires::GetListViewColumnLeft(lvwElementTypes, *column, 1);
    const auto x = static_cast<float>(mouseX_);
    if (left < x && x < left + static_cast<float>(column->Width())) {
      // The name column edits the query.
      const std::string key = column->Index() == 1 ? kQueryCell : column->Key();
      // This relies on sub-items having the same keys as their columns.
      return row.ListSubItems().Find(key);
    }
  }
  return nullptr;
}

// Compares addresses and never reads through the given pointer, so it can be asked about a cell
// that no longer exists.
bool frmDiagramTypeWizard::IsListCell(const ui::ListSubItem* cell) const {
  for (const auto& row : lvwElementTypes.Items()) {
    for (const auto& subItem : row->ListSubItems()) {
      if (subItem.get() == cell) return true;
    }
  }
  return false;
}

void frmDiagramTypeWizard::lvwElementTypes_Click() {
  // Passing nulls makes the row and cell come from the position stored by ListView_MouseUp.
  SelectElementTypeCell(nullptr, nullptr);
  // The click may have changed a check mark.
  ValidateWizardTabs();
}

void frmDiagramTypeWizard::lvwElementTypes_ItemClick(ui::ListItem& item) {
  SelectElementTypeCell(&item, nullptr);
}

void frmDiagramTypeWizard::lvwElementTypes_DblClick() {
  // Null also when the selected row may not be edited, so a double click or Enter there does
  // nothing.
  if (!currentCell_) return;
  const char* key = nullptr;
  if (currentCell_->Index() == 1) key = "QueryEditor";
  if (currentCell_->Index() == 2) key = "IDEditor";
  if (!key) return;
  ui::ToolbarButton& button = tbrAssociate.Buttons().Item(key);
  // The edit goes through the toolbar handler, so it takes the same path as a button press,
  // including the checks that follow, and a disabled button blocks it.
  if (button.Enabled()) tbrAssociate_ButtonClick(button);
}

void frmDiagramTypeWizard::lvwElementTypes_KeyPress(int32_t& keyAscii) {
  if (keyAscii == ui::vbKeyReturn) lvwElementTypes_DblClick();
}

// The position must be in the same units as the rows' Top and Height and the columns' widths,
// because RowUnderMouse and CellUnderMouse compare them directly.
void frmDiagramTypeWizard::ListView_MouseUp(int16_t, int16_t, int32_t x, int32_t y) {
  mouseX_ = x;
  mouseY_ = y;
}

// Letter case does not matter: Pipe and PIPE count as one name. AddCreated uses this to keep such
// duplicates out of created_.
bool frmDiagramTypeWizard::IsCreatedHere(const std::string& name) const {
  return std::any_of(created_.begin(), created_.end(),
                     [&](const std::string& created) { return win::EqualsNoCase(created, name); });
}

void frmDiagramTypeWizard::AddCreated(const std::string& name) {
  if (!IsCreatedHere(name)) created_.push_back(name);
}

bool frmDiagramTypeWizard::IsAssociatedWithOtherDiagramTypes(IVxElementType* elementType) {
  const std::string workingName = NameOf(*working_);
  // The given diagram type is read only when an existing one is being edited; while creating,
  // given_ is not touched.
  const std::string givenName = creating_ ? std::string() : NameOf(*given_);
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(diagramTypes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDiagramType> diagramType;
    com::ThrowIfFailed(diagramTypes->Item(i, diagramType.ReleaseAndGetAddressOf()));
    const std::string name = NameOf(*diagramType);
    // The working diagram type and the one it was opened from do not count as others; without
    // this, the type being edited would set off the warning itself.
    if (name == workingName || (!creating_ && name == givenName)) continue;
    VARIANT_BOOL associated = VARIANT_FALSE;
    com::ThrowIfFailed(diagramType->IsAssociated(elementType, &associated));
    if (associated) return true;
  }
  return false;
}

// Removes the name from both the snapshot and created_. If it stayed in created_, a type later
// appearing under that name would still pass as created here and be editable.
void frmDiagramTypeWizard::ForgetElementType(const std::string& name) {
  if (snapshot_) {
    int32_t position = 0;
    for (const auto& recorded : snapshot_->NewEnum()) {
      // Remove takes a position counted from 1, so it is raised before the comparison. The loop
      // ends right after the removal because the collection being walked has just changed.
      ++position;
      if (win::EqualsNoCase(NameOf(*recorded), name)) {
        snapshot_->Remove(position);
        break;
      }
    }
  }
  std::erase_if(created_,
                [&](const std::string& created) { return win::EqualsNoCase(created, name); });
}

// Looks the type up in the project by the row's text. Without a selected row the result is null,
// and a failing lookup throws.
com::ComPtr<IVxElementType> frmDiagramTypeWizard::SelectedElementType() {
  com::ComPtr<IVxElementType> elementType;
  if (const ui::ListItem* row = lvwElementTypes.SelectedItem()) {
    com::ThrowIfFailed(Project().GetElementType(row->Text(), elementType.ReleaseAndGetAddressOf()));
  }
  return elementType;
}

std::string frmDiagramTypeWizard::NameOf(IVxObjectType& objectType) {
  com::Bstr name;
  com::ThrowIfFailed(objectType.Name(&name));
  return name.str();
}

void frmDiagramTypeWizard::tbrAssociate_ButtonClick(ui::ToolbarButton& button) {
  const std::string& key = button.Key();
  bool finished = true;
  if (key == "SelectAll" || key == "ClearAll") {
    SetAllCheckMarks(key == "SelectAll");
  } else if (key == "ImportFeatureLayers" || key == "ImportFeatureClasses") {
    ImportElementTypes(key == "ImportFeatureLayers");
  } else if (key == "CreateElementType") {
    CreateElementType();
  } else if (key == "QueryEditor" || key == "IDEditor") {
    finished = EditSelectedElementType(key == "QueryEditor");
  } else if (key == "DeleteElementType") {
    finished = DeleteSelectedElementType();
  }
  // False comes from an edit or delete that had no target or was declined; nothing has changed
  // then, so validation and the focus move are skipped. A cancelled import or creation still
  // reaches both.
  if (!finished) return;
  ValidateWizardTabs();
  lvwElementTypes.SetFocus();
}

void frmDiagramTypeWizard::SetAllCheckMarks(bool checked) {
  for (const auto& row : lvwElementTypes.Items()) row->SetChecked(checked);
}

void frmDiagramTypeWizard::ImportElementTypes(bool fromLayers) {
  // Runs before the import and the refill below, so that choices still held in the list are dealt
  // with before FillElementTypes fills it again.
  ApplyAssociations();
  const std::string diagramTypeName = NameOf(*working_);
  DatasetManager& manager = AssociationsObjectMgr(Program());
  const bool imported = fromLayers ? manager.ImportFeatureLayers(diagramTypeName, false, this)
                                   : manager.ImportFeatureClasses(diagramTypeName, false, this);
  if (!imported) return;
  std::string firstAdded;
  if (customQuery_ && snapshot_) {
    if (auto made = snapshot_->NewElementTypes(true)) {
      LONG count = 0;
      com::ThrowIfFailed(made->Count(&count));
      for (LONG i = 1; i <= count; ++i) {
        com::ComPtr<IVxElementType> elementType;
        com::ThrowIfFailed(made->Item(i, elementType.ReleaseAndGetAddressOf()));
        const std::string name = NameOf(*elementType);
        // Names already recorded come from earlier steps and are passed over, so firstAdded is the
        // first type this import made. With A recorded and A, B and C reported, B and C are added
        // and B is selected below.
        if (IsCreatedHere(name)) continue;
        created_.push_back(name);
        if (firstAdded.empty()) firstAdded = name;
      }
    }
  }
  FillElementTypes();
  if (firstAdded.empty()) return;
  if (ui::ListItem* row = lvwElementTypes.FindItem(firstAdded)) {
    SelectElementTypeCell(row, row->ListSubItems().Find(kQueryCell));
  }
}

void frmDiagramTypeWizard::CreateElementType() {
  com::ComPtr<IVxElementType> made;
  UsingFreshInstance<frmVXCreateElementType>([&](frmVXCreateElementType& dialog) {
    dialog.SetRefreshInformation(false);
    dialog.SetContainer(Container());
    dialog.Show(ui::vbModal, this);
    if (!dialog.Canceled()) made = dialog.NewElementType();
  });
  // Null means the dialog was cancelled. The pointer is declared outside the callback so that the
  // new type outlives the dialog.
  if (!made) return;
  com::ThrowIfFailed(working_->Associate(made.Get()));
  if (customQuery_) {
    AssociationsObjectMgr(Program()).CustomizeElementType(made.Get(), working_.Get(), false,
                                                          nullptr);
    // Recording the name is what lets CanEditSelectedElementType accept the type even once its
    // query and identifier are filled in.
    AddCreated(NameOf(*made));
  }
  // The row is built after associating and customizing, so it is filled from the type as those
  // steps left it.
  ui::ListItem& row = AddElementTypeRow(made.Get());
  Utilitaires::AutosizeListViewColumns(&lvwElementTypes);
  SelectElementTypeCell(&row, row.ListSubItems().Find(kQueryCell));
}

// Returns false if there is no row or type, or if the warning is declined. Cancelling the editor
// itself still returns true, so the caller validates the tabs again.
bool frmDiagramTypeWizard::EditSelectedElementType(bool query) {
  ui::ListItem* row = lvwElementTypes.SelectedItem();
  com::ComPtr<IVxElementType> elementType = SelectedElementType();
  if (!row || !elementType) return false;
  // Makes the query or identifier cell the current one, which is where the new text is written
  // below. If the row may not be edited, currentCell_ is null, hence the checks before SetText.
  SelectElementTypeCell(row, row->ListSubItems().Find(query ? kQueryCell : kIdentifierCell));
  ApplyAssociations();

  // An element type can belong to several diagram types, so an edit here would show in the others
  // too. The second button, Cancel, is the default, so pressing Enter straight away changes
  // nothing.
  if (IsAssociatedWithOtherDiagramTypes(elementType.Get())) {
    const std::string warning =
        ResolveNumbered(14850, {NameOf(*elementType), RemoveSpecialCharacters(GetResString(2036)),
                                RemoveSpecialCharacters(GetResString(2037)),
                                RemoveSpecialCharacters(GetResString(11462)), GetResString(11599)});
    if (ui::MsgBox(warning, ui::vbOKCancel | ui::vbDefaultButton2 | ui::vbExclamation,
                   Dictionary().AreYouSure()) != ui::vbOK) {
      return false;
    }
  }

  if (query) {
    if (PlexisUtil::EditQuery(elementType.Get(), {}, GetResString(12520), false, this)) {
      com::Bstr text;
      com::ThrowIfFailed(elementType->Query(&text));
      if (currentCell_) currentCell_->SetText(text.str());
      Utilitaires::AutosizeListViewColumns(&lvwElementTypes);
      SelectElementTypeCell(lvwElementTypes.SelectedItem(), nullptr);
    }
  } else if (PlexisUtil::EditIdentifier(elementType.Get(), {}, {}, false, this)) {
    // The cell shows the fields the identifier refers to, worked out anew from the edited type.
    if (currentCell_) currentCell_->SetText(PlexisUtil::GetReferencedFields(elementType.Get()));
    Utilitaires::AutosizeListViewColumns(&lvwElementTypes);
    SelectElementTypeCell(lvwElementTypes.SelectedItem(), currentCell_);
  }
  return true;
}

bool frmDiagramTypeWizard::DeleteSelectedElementType() {
  ui::ListItem* row = lvwElementTypes.SelectedItem();
  if (!row) return false;
  if (ui::MsgBox(ResolveNumbered(14822, {row->Text()}),
                 ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion,
                 Dictionary().AreYouSure()) != ui::vbYes) {
    return false;
  }
  // Fetched before the row is removed, because the lookup goes by the selected row's text.
  com::ComPtr<IVxElementType> elementType = SelectedElementType();
  if (!elementType) return false;
  lvwElementTypes.Items().Remove(row->Index());
  // The name is read while the type still exists, so this has to come before Delete.
  ForgetElementType(NameOf(*elementType));
  com::ThrowIfFailed(elementType->Delete(VARIANT_TRUE));
  Utilitaires::AutosizeListViewColumns(&lvwElementTypes);
  // The bold cell may have gone with the row; SelectElementTypeCell notices that and highlights
  // afresh on whichever row is selected now.
  SelectElementTypeCell(lvwElementTypes.SelectedItem(), nullptr);
  return true;
}

}  // namespace designer
