// frmMain: the layout-task list of the Editor toolbar, filled from the open project's layout
// algorithms with the default one selected.
#include <exception>

#include "ActiveProject.h"
#include "com/VbError.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/VexloUtilsExt.h"
#include "mainwin/frmMain.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// "Error initializing control '#1'||#2".
constexpr LONG kControlInitFailedId = 15010;

}  // namespace

// With an open project the list is filled and the toolbar band fitted to it. Without one the list
// is emptied, which makes SetInitialLayoutTask return at once.
void frmMain::RefreshCmbAlgo() {
  if (ActiveProject::IsOpen()) {
    cboLayoutTask.SetEnabled(true);
    lblLayoutTask.SetEnabled(true);
    VexloUtilsExt::FillLayoutAlgorithmCombo(cboLayoutTask, false);
    SizeComboDropDown(lblLayoutTask, cboLayoutTask);
    tbrEditor.Buttons().Item("LayoutTask").SetHostedControl(&picLayoutTask);
    const int32_t band = cReBar.BandIndexForKey(kEditorBand);
    // The size is read after the box is hosted on the button, so that the toolbar's ideal width
    // can take the box into account.
    cReBar.SetBandSize(band, tbrEditor.IdealHeight(), tbrEditor.IdealWidth());
    cReBar.Relayout();
  } else {
    cboLayoutTask.Clear();
    cboLayoutTask.SetEnabled(false);
    lblLayoutTask.SetEnabled(false);
  }
}

// Looks up the project's default layout algorithm and selects the entry with its name, ignoring
// case. Failures are shown in a message box and do not reach the caller.
void frmMain::SetInitialLayoutTask() {
  try {
    // Leaving here keeps an empty list from being reported as an error when no project is open.
    if (cboLayoutTask.ListCount() == 0) return;
    auto layout = Start::Program().g_oProject.As<IVxProjectLayout>();
    if (!layout) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IVxLayoutAlgorithm> algorithm;
    com::ThrowIfFailed(layout->GetLayoutAlgorithm(VexloUtilsExt::kDefaultLayoutAlgorithm,
                                                  algorithm.ReleaseAndGetAddressOf()));
    int32_t index = 0;
    if (algorithm) {
      com::Bstr name;
      com::ThrowIfFailed(algorithm->Name(&name));
      index = VexloUtilsExt::FindEntryIgnoringCase(cboLayoutTask, name.str());
    }
    // An index past the end selects the first entry: with three entries, 2 is kept and 3 becomes
    // 0. A project without a default algorithm also gets entry 0.
    cboLayoutTask.SetListIndex(index < cboLayoutTask.ListCount() ? index : 0);
  } catch (const std::exception& failure) {
    const std::string text = ResolveResString(
        kControlInitFailedId, {com::Variant("#1"), com::Variant(cboLayoutTask.Name()),
                               com::Variant("#2"), com::Variant(failure.what())});
    ui::MsgBox(text, ui::vbExclamation, "frmMain.SetInitialLayoutTask");
  }
}

}  // namespace designer
