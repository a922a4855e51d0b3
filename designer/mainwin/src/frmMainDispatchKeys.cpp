// frmMain: the keys the main window serves itself rather than through the command cache.
#include "ActiveProject.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/Start.h"
#include "foundation/VexloUtilsExt.h"
#include "mainwin/CommandWrapper.h"
#include "mainwin/VXO.h"
#include "mainwin/WebLinks.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmMain.h"
#include "schematic/Classes.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "win/Shell.h"

namespace designer {

namespace {

// The redraw modes the model takes after an edit of the view and after a layout.
constexpr LONG kRedrawAfterEdit = 1;
constexpr LONG kRedrawAfterLayout = 0;

template <class T>
T& Required(const std::shared_ptr<T>& object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

void ExecuteCommand(const com::Variant& itemData) {
  Required(Start::Program().g_oCommandWrapper).ExecuteCommand(com::ToText(itemData));
}

}  // namespace

bool frmMain::ExecuteItemData(const com::Variant& itemData) {
  if (itemData.IsMissing()) return false;
  ExecuteCommand(itemData);
  return true;
}

bool frmMain::ServeFileKey(const std::string& key) {
  if (key == kDiagramBand) {
    ToggleDiagramBand();
  } else if (key == "ProjectOpen") {
    OpenProject("");
    tmrLaunchEditor.SetEnabled(true);
  } else if (key == "ProjectClose") {
    VexloUtilsExt::CloseProject();
  } else if (key == "ProjectEdit") {
    if (ActiveProject::IsOpen()) ShowProjectEditor();
  } else if (key == "ProjectSave") {
    SaveProject();
  } else if (WebLinks::Find(key)) {
    return OpenWebLink(key);
  } else if (key == "Help") {
    ShowHelp();
  } else if (key == "About") {
    ui::App().DefaultInstance<frmAbout>().Show(ui::vbModal, this);
    return false;
  } else if (key == "ExitApp") {
    Unload();
    return false;
  }
  return true;
}

void frmMain::ToggleDiagramBand() {
  ShowToolbarBand(kDiagramBand, !m_mnuFile->Checked(kDiagramBand));
  // The Editor band goes with the Diagram band; its toggle row keeps its tick.
  const bool editorShown = m_mnuFile->Checked(kDiagramBand) && m_mnuDiagram->Checked(kEditorBand);
  cReBar.SetBandVisible(cReBar.BandIndexForKey(kEditorBand), editorShown);
}

bool frmMain::OpenWebLink(const std::string& key) {
  const com::Variant& url = m_mnuFile->ItemDataForKey(key);
  if (url.IsMissing()) return false;
  SetMousePointer(ui::vbHourglass);
  // The address comes from the machine settings an administrator writes.
  win::ShellOpenUrl(com::ToText(url));
  tmrResetMousePointer.SetEnabled(true);
  return true;
}

void frmMain::ShowHelp() {
  SetMousePointer(ui::vbHourglass);
  win::HtmlHelp(ui::App().HelpFile(), win::HH_DISPLAY_TOPIC, 0);
  tmrResetMousePointer.SetEnabled(true);
}

void frmMain::SaveProject() {
  if (!Start::Program().g_oProject) return;
  // Without the edit lock the dataset was opened read-only and another user may be editing it.
  if (!Start::Program().g_bEditLockHeld) return;
  if (Required(Start::Program().g_oSchematicObjectMgr).SaveSchematicDataset())
    Required(Start::Program().g_oVXO).SetModified(false);
}

void frmMain::UndoOrRedo(const std::string& key) {
  if (!ActiveProject::IsOpen()) return;
  auto view = ActiveProject::View();
  auto diagram = ActiveProject::DiagramOf(*view);
  com::ThrowIfFailed(key == "Undo" ? diagram->Undo() : diagram->Redo());
  com::ThrowIfFailed(view->Redraw(kRedrawAfterEdit));
}

void frmMain::ApplyLayout() {
  auto algorithm = GetSelectedLayoutAlgorithm();
  if (!algorithm) return;
  auto view = ActiveProject::View();
  auto diagram = ActiveProject::DiagramOf(*view);
  com::ThrowIfFailed(diagram->BeginOperation("", nullptr));
  try {
    com::ThrowIfFailed(algorithm->Execute(view.Get(), nullptr));
  } catch (const std::exception&) {
    // Ended also when the run fails, so that no undoable operation stays open; the run's
    // failure is the one reported.
    diagram->EndOperation();
    throw;
  }
  com::ThrowIfFailed(diagram->EndOperation());
  com::ThrowIfFailed(view->Redraw(kRedrawAfterLayout));
}

void frmMain::EditLayoutParameters() {
  auto algorithm = GetSelectedLayoutAlgorithm();
  if (!algorithm) return;
  com::ThrowIfFailed(ActiveProject::AlgorithmEditor()->EditParameters(algorithm.Get()));
}

void frmMain::ChangeSymbolSize(const com::Variant& itemData) {
  ExecuteCommand(itemData);
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  auto view = ActiveProject::ViewOrNone();
  if (!view) return;
  com::ComPtr<IVxEditorTool> tool;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxEditorTool, &tool));
  com::ThrowIfFailed(tool->SetDiagramView(view.Get()));
  com::ThrowIfFailed(view->Redraw(kRedrawAfterEdit));
}

}  // namespace designer
