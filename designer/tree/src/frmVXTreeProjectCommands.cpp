// frmVXTree: the project menu's commands other than Save: verification on save, verification
// now, and the reset of every saved window placement of the designer.
#include "com/VbError.h"
#include "foundation/FreshInstance.h"
#include "foundation/IMainWindow.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/VerifyOnSaveSetting.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "tree/frmVerify.h"
#include "ui/Constants.h"

namespace designer {

void frmVXTree::mnuProjectVerify_Click() {
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  const bool verifyOnSave = !mnuProjectVerify.Checked();
  mnuProjectVerify.SetChecked(verifyOnSave);
  Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(verifyOnSave);
  StoreVerifyOnSave(verifyOnSave);
}

void frmVXTree::mnuProjectVerifyNow_Click() {
  UsingFreshInstance<frmVerify>([this](frmVerify& checklist) {
    checklist.Load();
    checklist.SetStyle(frmVerify::kStyleReport);
    checklist.Verify();
    checklist.Show(ui::vbModal, this);
  });
}

void frmVXTree::mnuProjectRestoreDefaultDialogSizes_Click() {
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  if (Start::Program().g_oRegistry) {
    RegObject& settings = *Start::Program().g_oRegistry;
    settings.SetClassKey(win::HKEY_CURRENT_USER);
    settings.SetSubKey(Start::kSettingsKey);
    // A key that cannot be deleted stays as it is; the reset goes on.
    settings.DeleteKey();
  }
  StoreVerifyOnSave(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  if (Start::Program().g_frmMain) {
    Start::Program().g_frmMain->Window().SetWindowState(ui::vbNormal);
    Start::Program().g_frmMain->RestoreWindowPlacement();
  }
  SetWindowState(ui::vbNormal);
  RestoreEditorPlacement();
  // The default share shows at once, also when the window keeps its size.
  Layout();
}

}  // namespace designer
