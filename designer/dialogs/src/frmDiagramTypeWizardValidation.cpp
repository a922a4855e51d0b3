// frmDiagramTypeWizard: the tab lights and the enabling of OK.
#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtilBindings.h"
#include "win/Text.h"

namespace designer {

void frmDiagramTypeWizard::ValidateWizardTabs() {
  if (loading_) return;
  const bool nameOk = IsNameValid();
  const bool builderChosen = !cboSchematicBuilder.Text().empty();
  const bool queryOk = ValidateCustomQueryTab();

  const bool hasRows = !lvwElementTypes.Items().Empty();
  tbrAssociate.Buttons().Item("SelectAll").SetEnabled(hasRows);
  tbrAssociate.Buttons().Item("ClearAll").SetEnabled(hasRows);
  const bool editable = CanEditSelectedElementType();
  for (const char* key : {"DeleteElementType", "QueryEditor", "IDEditor"})
    tbrAssociate.Buttons().Item(key).SetEnabled(editable);

  const bool associationsTab = Tabs.TabEnabled(kAssociationsTab);
  bool associationsOk = true;
  bool caution = false;
  if (associationsTab) {
    if (customQuery_) associationsOk = HaveQueriesAndIdentifiers();
    if (chkEnforceBothAssociations.Value() == 1 && associationsOk && !HasCheckedElementKinds(3)) {
      associationsOk = caution = HasCheckedElementKinds(1);
    }
  }

  SetTabLight(kNameTab, builderChosen && nameOk ? kGreen : kRed);
  if (associationsTab) {
    SetTabLight(kAssociationsTab, caution ? kYellow : associationsOk ? kGreen : kRed);
  } else {
    SetTabLight(kAssociationsTab, kNoLight);
  }
  btnOK.SetEnabled(builderChosen && nameOk && queryOk && associationsOk);
}

bool frmDiagramTypeWizard::IsNameValid() {
  const std::string& text = txtDiagramTypeName.Text();
  if (text.empty() || !Utilitaires::HasNoInvalidCharacters(text)) return false;
  if (text == NameOf(*working_)) return true;
  if (!creating_ && text == NameOf(*given_)) return true;
  com::ComPtr<IVxDiagramType> other;
  com::ThrowIfFailed(Project().GetDiagramType(text, other.ReleaseAndGetAddressOf()));
  return !other || !win::EqualsNoCase(NameOf(*other), text);
}

bool frmDiagramTypeWizard::HaveQueriesAndIdentifiers() {
  const ui::ListItems& rows = lvwElementTypes.Items();
  for (int32_t i = 1; i <= rows.Count(); ++i) {
    const ui::ListItem& row = rows.Item(i);
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(Project().GetElementType(row.Text(), elementType.ReleaseAndGetAddressOf()));
    if (!elementType) continue;
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    if (kind != kVxLink && kind != kVxNode) continue;
    com::Bstr query;
    com::ThrowIfFailed(elementType->Query(&query));
    if (query.str().empty() || PlexisUtil::GetReferencedFields(elementType.Get()).empty() ||
        CellText(row, kQueryCell).empty() || CellText(row, kIdentifierCell).empty()) {
      return false;
    }
  }
  return true;
}

bool frmDiagramTypeWizard::ValidateCustomQueryTab() {
  EnableCustomQueryControls();
  bool result = true;
  bool caution = false;
  if (customQuery_ && !optFilterData[1].Value()) {
    result =
        !txtQueryString.Text().empty() && !txtQueryIdentifier.Text().empty() && selectedDataSource_;
    const ui::ListItems& rows = lvwFilterAttributes.Items();
    if (result) {
      for (int32_t i = 1; i <= rows.Count() && result; ++i)
        result = !CellText(rows.Item(i), kFieldNameCell).empty();
    }
    caution = rows.Empty() || !result;
  }
  if (customQuery_) {
    SetTabLight(kCustomQueryTab, !result ? kRed : caution ? kYellow : kGreen);
  } else {
    SetTabLight(kCustomQueryTab, kNoLight);
  }
  return result;
}

void frmDiagramTypeWizard::SetTabLight(int16_t tab, int16_t light) {
  Tabs.SetTabPicture(tab, light < 0 ? std::string() : imgSmall[light].Picture());
}

std::string frmDiagramTypeWizard::CellText(const ui::ListItem& row, const char* key) {
  const ui::ListSubItem* cell = row.ListSubItems().Find(key);
  return cell ? cell->Text() : std::string();
}

}  // namespace designer
