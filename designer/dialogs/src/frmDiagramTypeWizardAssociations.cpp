// frmDiagramTypeWizard: the associations tab's actions. Until they are built, the toolbar's
// buttons, the cell selection and the list's events do nothing, and no selected element type
// may be edited.
#include "dialogs/frmDiagramTypeWizard.h"

namespace designer {

void frmDiagramTypeWizard::tbrAssociate_ButtonClick(ui::ToolbarButton&) {}

void frmDiagramTypeWizard::SelectElementTypeCell(ui::ListItem*, ui::ListSubItem*) {}

bool frmDiagramTypeWizard::CanEditSelectedElementType() {
  return false;
}

void frmDiagramTypeWizard::lvwElementTypes_Click() {}

void frmDiagramTypeWizard::lvwElementTypes_ItemClick(ui::ListItem&) {}

void frmDiagramTypeWizard::lvwElementTypes_DblClick() {}

void frmDiagramTypeWizard::lvwElementTypes_KeyPress(int32_t&) {}

void frmDiagramTypeWizard::lvwElementTypes_MouseUp(int16_t, int16_t, int32_t, int32_t) {}

}  // namespace designer
