// frmDiagramTypeWizard: the element type list of the associations tab, its check marks (the
// pending associations) and the tab's availability.
#include <string>

#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/Utilitaires.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"

namespace designer {

namespace {

// The tag is the element type's kind written as a decimal number by AddElementTypeRow, hence the
// comparison with to_string.
bool IsWizardNodeKind(const std::string& tag) {
  return tag == std::to_string(kVxNode) || tag == std::to_string(kVxNodeOnLink);
}

bool IsWizardLinkKind(const std::string& tag) {
  return tag == std::to_string(kVxLink) || tag == std::to_string(kVxSubLink);
}

}  // namespace

// The cells are later added under the same keys, kQueryCell and kIdentifierCell, so columns and
// cells have to be changed together.
void frmDiagramTypeWizard::PrepareElementTypeList() {
  ui::ColumnHeaders& columns = lvwElementTypes.Columns();
  columns.Clear();
  columns.Add(0, "KeyName", Dictionary().Name());
  columns.Add(0, kQueryCell, Dictionary().Query());
  columns.Add(0, kIdentifierCell, Dictionary().ID());
}

// Rebuilds the list from the project's element types and takes the check marks from working_.
// Check marks not yet applied are lost, because ApplyAssociations is what writes them to working_.
void frmDiagramTypeWizard::FillElementTypes() {
  lvwElementTypes.Items().Clear();
  lvwElementTypes.SetSelectedItem(nullptr);
  // Both pointers refer to cells of the old rows and would dangle once those are cleared.
  currentCell_ = nullptr;
  highlightedCell_ = nullptr;
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(elementTypes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(elementTypes->Item(i, elementType.ReleaseAndGetAddressOf()));
    ui::ListItem& row = AddElementTypeRow(elementType.Get());
    // The first associated element type becomes the selected row, which is scrolled into view at
    // the end.
    if (row.Checked() && !lvwElementTypes.SelectedItem()) lvwElementTypes.SetSelectedItem(&row);
  }
  Utilitaires::AutosizeListViewColumns(&lvwElementTypes);
  if (ui::ListItem* selected = lvwElementTypes.SelectedItem()) selected->EnsureVisible();
}

ui::ListItem& frmDiagramTypeWizard::AddElementTypeRow(IVxElementType* elementType) {
  com::Bstr name;
  com::ThrowIfFailed(elementType->Name(&name));
  ui::ListItem& row = lvwElementTypes.Items().Add(0, {}, name.str());
  row.SetSmallIcon(std::to_string(Tree().GetElementTypeImage(elementType)));
  VARIANT_BOOL associated = VARIANT_FALSE;
  com::ThrowIfFailed(working_->IsAssociated(elementType, &associated));
  // The check mark starts as the present association and from then on holds the pending one;
  // ticking a row changes nothing in working_ until OK.
  row.SetChecked(associated != VARIANT_FALSE);
  LONG kind = 0;
  com::ThrowIfFailed(elementType->Kind(&kind));
  row.SetTag(std::to_string(kind));
  std::string query;
  std::string identifiers;
  // Only element types that also offer IVxObjectType have a query and identifier fields. The
  // others still get both cells, with empty text.
  if (auto objectType = com::ComPtr<IVxElementType>(elementType).As<IVxObjectType>()) {
    com::Bstr text;
    com::ThrowIfFailed(objectType->Query(&text));
    query = text.str();
    identifiers = PlexisUtil::GetReferencedFields(objectType.Get());
  }
  row.AddSubItem(0, kQueryCell, query);
  row.AddSubItem(0, kIdentifierCell, identifiers);
  return row;
}

// The tab is available without a builder, or with one that does not create element types itself.
void frmDiagramTypeWizard::UpdateAssociationsTabAvailability() {
  const bool enabled = !builder_ || !PlexisUtil::CreatesElementTypes(builder_.Get());
  Tabs.SetTabEnabled(kAssociationsTab, enabled);
  if (enabled) return;
  const ui::ListItems& rows = lvwElementTypes.Items();
  // Clearing the marks makes ApplyAssociations dissociate these element types on OK. Enabling the
  // tab again later does not bring the marks back.
  for (int32_t i = 1; i <= rows.Count(); ++i) rows.Item(i).SetChecked(false);
}

// Mode 1 asks for a checked node, mode 2 for a checked link, and other values for both. Nodes on
// links count as nodes and sub-links as links.
bool frmDiagramTypeWizard::HasCheckedElementKinds(int16_t mode) const {
  bool node = false;
  bool link = false;
  const ui::ListItems& rows = lvwElementTypes.Items();
  for (int32_t i = 1; i <= rows.Count(); ++i) {
    const ui::ListItem& row = rows.Item(i);
    if (!row.Checked()) continue;
    node = node || IsWizardNodeKind(row.Tag());
    link = link || IsWizardLinkKind(row.Tag());
    // Stops as soon as the answer is settled: with checked rows node, node, link, mode 1 ends at
    // the first row and the "both" mode at the third.
    if ((mode == 1 && node) || (mode == 2 && link) || (node && link)) break;
  }
  switch (mode) {
    case 1:
      return node;
    case 2:
      return link;
    default:
      return node && link;
  }
}

// Brings working_ in line with the check marks and calls Associate or Dissociate only where the
// two differ, so running it twice changes nothing more. Element types are found by row text, which
// must therefore stay equal to their names.
void frmDiagramTypeWizard::ApplyAssociations() {
  const ui::ListItems& rows = lvwElementTypes.Items();
  for (int32_t i = 1; i <= rows.Count(); ++i) {
    const ui::ListItem& row = rows.Item(i);
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(Project().GetElementType(row.Text(), elementType.ReleaseAndGetAddressOf()));
    // A row whose element type went with a deletion has nothing to associate.
    if (!elementType) continue;
    VARIANT_BOOL associated = VARIANT_FALSE;
    com::ThrowIfFailed(working_->IsAssociated(elementType.Get(), &associated));
    if (row.Checked() && !associated) {
      com::ThrowIfFailed(working_->Associate(elementType.Get()));
    } else if (!row.Checked() && associated) {
      com::ThrowIfFailed(working_->Dissociate(elementType.Get()));
    }
  }
}

void frmDiagramTypeWizard::chkEnforceBothAssociations_Click() {
  ValidateWizardTabs();
}

ModelTree& frmDiagramTypeWizard::Tree() {
  // Made on first use, when a row needs its picture, and released in Unloaded.
  if (!mdlTree_) mdlTree_ = std::make_unique<ModelTree>(nullptr);
  return *mdlTree_;
}

}  // namespace designer
