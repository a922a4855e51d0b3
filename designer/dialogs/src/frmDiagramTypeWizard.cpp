#include "dialogs/frmDiagramTypeWizard.h"

namespace designer {

frmDiagramTypeWizard::frmDiagramTypeWizard() : ui::Form("frmDiagramTypeWizard") {}

}  // namespace designer
