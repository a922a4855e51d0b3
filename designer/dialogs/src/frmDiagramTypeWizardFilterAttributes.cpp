// frmDiagramTypeWizard: the custom filter attributes of the Custom Query tab: the field
// attributes of the working diagram type, created, renamed in the list, given their fields
// through the identifier editor and deleted.
#include <string>

#include "com/ComError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/VXConst.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr const char* kFilterAttributePicture = "AttributeField";
// Message numbers that are resolved with the attribute's name. None may be 0, which means "no
// refusal" in IsValidFilterAttributeName.
constexpr LONG kInvalidFilterAttributeName = 14762;
constexpr LONG kReservedFilterAttributeName = 14764;
constexpr LONG kExistingFilterAttributeName = 14766;
constexpr LONG kDeleteFilterAttribute = 14822;

}  // namespace

void frmDiagramTypeWizard::PrepareFilterAttributeList() {
  ui::ColumnHeaders& columns = lvwFilterAttributes.Columns();
  columns.Clear();
  columns.Add(0, "KeyName", Dictionary().Name());
  columns.Add(0, kFieldNameCell, Dictionary().FieldName());
}

// Rebuilds the rows from the field attributes of working_; when GetFieldAttributes returns null
// the list just stays empty. The selection is dropped before the old rows are replaced.
void frmDiagramTypeWizard::FillFilterAttributes() {
  lvwFilterAttributes.Items().Clear();
  lvwFilterAttributes.SetSelectedItem(nullptr);
  if (auto attributes = PlexisUtil::GetFieldAttributes(working_.Get())) {
    LONG count = 0;
    com::ThrowIfFailed(attributes->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxAttribute> attribute;
      com::ThrowIfFailed(attributes->Item(i, attribute.ReleaseAndGetAddressOf()));
      AddFilterAttributeRow(attribute.Get());
    }
  }
  Utilitaires::AutosizeListViewColumns(&lvwFilterAttributes);
  if (ui::ListItem* selected = lvwFilterAttributes.SelectedItem()) selected->EnsureVisible();
}

ui::ListItem& frmDiagramTypeWizard::AddFilterAttributeRow(IVxAttribute* attribute) {
  com::Bstr name;
  com::ThrowIfFailed(attribute->Name(&name));
  // The row's text is the attribute's name and also the key by which SelectedFilterAttribute finds
  // it again, so the two must stay equal.
  ui::ListItem& row = lvwFilterAttributes.Items().Add(0, {}, name.str());
  row.SetSmallIcon(kFilterAttributePicture);
  row.AddSubItem(0, kFieldNameCell, PlexisUtil::GetReferencedFields(attribute));
  return row;
}

void frmDiagramTypeWizard::tbrFilterAttributes_ButtonClick(ui::ToolbarButton& button) {
  const std::string& key = button.Key();
  // False means there was nothing to act on or the user declined, and the list needs no update.
  // Creating leaves it true.
  bool finished = true;
  if (key == "CreateAttribute") {
    CreateFilterAttribute();
  } else if (key == "IDEditor") {
    finished = EditFilterAttributeIdentifier();
  } else if (key == "DeleteAttribute") {
    finished = DeleteFilterAttribute();
  }
  if (!finished) return;
  Utilitaires::AutosizeListViewColumns(&lvwFilterAttributes);
  if (ui::ListItem* selected = lvwFilterAttributes.SelectedItem()) selected->EnsureVisible();
  ValidateWizardTabs();
}

// Starts a chain of steps: the attribute is made under a unique name, its label is opened for
// editing, and after a valid rename the identifier editor follows while it has no fields.
void frmDiagramTypeWizard::CreateFilterAttribute() {
  com::ComPtr<IVxAttribute> made;
  com::ThrowIfFailed(working_->CreateAttribute(UniqueAttributeName({}), kVxFieldAttribute,
                                               made.ReleaseAndGetAddressOf()));
  ui::ListItem& row = AddFilterAttributeRow(made.Get());
  // The timer's label edit works on the selected row, so the new row has to be selected before the
  // launch.
  lvwFilterAttributes.SetSelectedItem(&row);
  Launch(kLaunchFilterAttributeLabelEdit);
}

// Returns null both when no row is selected and when working_ has no attribute of that name;
// callers must test for it.
com::ComPtr<IVxAttribute> frmDiagramTypeWizard::SelectedFilterAttribute() {
  com::ComPtr<IVxAttribute> attribute;
  if (const ui::ListItem* row = lvwFilterAttributes.SelectedItem()) {
    com::ThrowIfFailed(working_->FindAttribute(row->Text(), attribute.ReleaseAndGetAddressOf()));
  }
  return attribute;
}

bool frmDiagramTypeWizard::EditFilterAttributeIdentifier() {
  ui::ListItem* row = lvwFilterAttributes.SelectedItem();
  com::ComPtr<IVxAttribute> attribute = SelectedFilterAttribute();
  if (!row || !attribute) return false;
  if (PlexisUtil::EditIdentifier(attribute.Get(), editorName_, {}, false, this)) {
    row->ListSubItems()
        .Item(kFieldNameCell)
        .SetText(PlexisUtil::GetReferencedFields(attribute.Get()));
  }
  // True even when the editor was cancelled; only the cell's text depends on its result.
  return true;
}

bool frmDiagramTypeWizard::DeleteFilterAttribute() {
  ui::ListItem* row = lvwFilterAttributes.SelectedItem();
  if (!row) return false;
  // The second button, No, is the default, so pressing Return at once deletes nothing.
  if (ui::MsgBox(ResolveNumbered(kDeleteFilterAttribute, {row->Text()}),
                 ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion,
                 Dictionary().AreYouSure()) != ui::vbYes) {
    return false;
  }
  // Has to come before the row is removed, because the attribute is found through the selected
  // row's text.
  com::ComPtr<IVxAttribute> attribute = SelectedFilterAttribute();
  if (!attribute) return false;
  lvwFilterAttributes.Items().Remove(row->Index());
  com::ThrowIfFailed(working_->DeleteAttribute(attribute.Get()));
  return true;
}

void frmDiagramTypeWizard::lvwFilterAttributes_AfterLabelEdit(int16_t& cancel,
                                                              std::string& newText) {
  const ui::ListItem* row = lvwFilterAttributes.SelectedItem();
  // The toolkit ends every edit with a text; the row's own is no new name (and would be
  // found as existing, restarting the edit without end).
  if (row && newText == row->Text()) return;
  // The row still carries the old text at this point, which is how the attribute is found under
  // its old name.
  com::ComPtr<IVxAttribute> attribute = SelectedFilterAttribute();
  if (!row || !attribute) {
    cancel = 1;
    return;
  }
  if (!IsValidFilterAttributeName(newText)) {
    cancel = 1;
    // Setting cancel refuses the text; the timer then reopens the label once this event is over,
    // so the user can try another name.
    Launch(kLaunchFilterAttributeLabelEdit);
    return;
  }
  com::ThrowIfFailed(attribute->SetName(newText));
  // An attribute without fields filters nothing yet, so its identifier editor is opened next. One
  // that already has fields is only renamed.
  if (CellText(*row, kFieldNameCell).empty()) Launch(kLaunchFilterAttributeIdentifierEditor);
  ValidateWizardTabs();
}

// The first rule that fails decides the message: "my field" is refused for its space before the
// reserved names or the existing attributes are looked at. A refusal is shown to the user here, so
// callers need not report it.
bool frmDiagramTypeWizard::IsValidFilterAttributeName(const std::string& text) {
  LONG refusal = 0;
  if (text.empty() || text.find(' ') != std::string::npos) {
    refusal = kInvalidFilterAttributeName;
  } else if (PlexisUtil::IsReservedAttributeName(text)) {
    refusal = kReservedFilterAttributeName;
  } else if (FilterAttributeExists(text)) {
    refusal = kExistingFilterAttributeName;
  }
  if (refusal == 0) return true;
  TryAgain(ResolveNumbered(refusal, {text}));
  return false;
}

// Searches all the attributes of working_, not just the field attributes in the list, and ignores
// case: "zone" is taken when "Zone" exists.
bool frmDiagramTypeWizard::FilterAttributeExists(const std::string& text) {
  com::ComPtr<IVxAttributeList> attributes;
  com::ThrowIfFailed(working_->Attributes(attributes.ReleaseAndGetAddressOf()));
  if (!attributes) return false;
  LONG count = 0;
  com::ThrowIfFailed(attributes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(attributes->Item(i, attribute.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(attribute->Name(&name));
    if (win::EqualsNoCase(name.str(), text)) return true;
  }
  return false;
}

void frmDiagramTypeWizard::SelectFilterAttributeRow() {
  // Away from any row the result is null and the selection stays as it was.
  if (ui::ListItem* row = RowUnderMouse(lvwFilterAttributes)) {
    row->EnsureVisible();
    lvwFilterAttributes.SetSelectedItem(row);
  }
}

void frmDiagramTypeWizard::lvwFilterAttributes_DblClick() {
  if (!lvwFilterAttributes.SelectedItem()) return;
  ui::ToolbarButton& button = tbrFilterAttributes.Buttons().Item("IDEditor");
  // Takes the same path as a click on the toolbar button, and respects its enabled state so that a
  // double click cannot open the editor when the button could not.
  if (button.Enabled()) tbrFilterAttributes_ButtonClick(button);
}

void frmDiagramTypeWizard::lvwFilterAttributes_KeyPress(int32_t& keyAscii) {
  if (keyAscii == ui::vbKeyReturn) lvwFilterAttributes_DblClick();
}

}  // namespace designer
