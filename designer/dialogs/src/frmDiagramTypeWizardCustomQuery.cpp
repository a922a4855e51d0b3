// frmDiagramTypeWizard: the parent combo, the builder's property pages and the Custom Query
// tab's own work. Until they are built these do nothing: the parent combo stays empty, the
// data source combo and the filter attribute list stay unfilled and the tab's controls keep
// their state; the tab's light and result are ValidateCustomQueryTab's.
#include "dialogs/frmDiagramTypeWizard.h"

namespace designer {

void frmDiagramTypeWizard::FillParentDiagramTypes() {}

void frmDiagramTypeWizard::cboParentDiagramType_Click() {}

void frmDiagramTypeWizard::UpdateBuilderPropertiesButton() {}

void frmDiagramTypeWizard::btnBuilderPropertyPage_Click() {}

void frmDiagramTypeWizard::optFilterData_Click(int16_t) {}

void frmDiagramTypeWizard::FillDataSources() {}

void frmDiagramTypeWizard::cboDataSources_Click() {}

void frmDiagramTypeWizard::btnEditDataSource_Click() {}

void frmDiagramTypeWizard::FillFilterAttributes() {}

void frmDiagramTypeWizard::EnableCustomQueryControls() {}

void frmDiagramTypeWizard::btnDiagramTypeQueryEditor_Click() {}

void frmDiagramTypeWizard::btnQueryIDEditor_Click() {}

void frmDiagramTypeWizard::tbrFilterAttributes_ButtonClick(ui::ToolbarButton&) {}

void frmDiagramTypeWizard::FocusNextQueryStep() {}

}  // namespace designer
