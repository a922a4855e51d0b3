// frmMain: opening a project by browsing, showing the project editor, and the layout task the
// user selected.
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/Start.h"
#include "grid/PlexisUtilBuilders.h"
#include "mainwin/frmMain.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer {

// Shown modally, so this returns only once the editor has been closed.
void frmMain::ShowProjectEditor() {
  ui::App().DefaultInstance<frmVXTree>().Show(ui::vbModal, this);
}

// Sets the project's path, opens the dataset and refreshes the buttons, in that order; a path that
// fails to be set throws before the dataset is touched. An empty path assigns the project's
// current path again instead of skipping the step.
void frmMain::OpenProject(const std::string& path) {
  if (!Start::Program().g_oProject || !Start::Program().g_oSchematicObjectMgr)
    throw com::VbError(com::kVbObjectNotSet);
  if (path.empty()) {
    com::Bstr current;
    com::ThrowIfFailed(Start::Program().g_oProject->Path(&current));
    com::ThrowIfFailed(Start::Program().g_oProject->SetPath(current));
  } else {
    com::ThrowIfFailed(Start::Program().g_oProject->SetPath(path));
  }
  Start::Program().g_oSchematicObjectMgr->OpenDataset("");
  RefreshMainButtons();
}

// Turns the selected name into a class id, and its text into the project's algorithm object.
// Returns null without a project, a selection or a known class id, so callers test for it. A
// project object that lacks the layout interface is an error and throws.
com::ComPtr<IVxLayoutAlgorithm> frmMain::GetSelectedLayoutAlgorithm() {
  if (!Start::Program().g_oProject || cboLayoutTask.Text().empty()) return nullptr;
  auto clsid = PlexisUtil::AlgorithmNameToCLSID(cboLayoutTask.Text());
  if (!clsid) return nullptr;
  com::Variant text;
  com::ThrowIfFailed(clsid->Value(&text));
  auto layout = Start::Program().g_oProject.As<IVxProjectLayout>();
  if (!layout) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IVxLayoutAlgorithm> algorithm;
  com::ThrowIfFailed(
      layout->GetLayoutAlgorithm(com::ToText(text), algorithm.ReleaseAndGetAddressOf()));
  return algorithm;
}

}  // namespace designer
