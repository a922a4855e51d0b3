// InfoDiagramType: the in-place editors: the rule list's, the layout task list's and the
// default layout task's lists, the other rows through the controller.
#include <string>

#include "LayoutAlgorithmCalls.h"
#include "PanelCalls.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/VexloUtilsExt.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoDiagramType.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"

namespace designer {

namespace {

// The vocabulary of the Boolean lists ("False", "True").
constexpr const char* kBooleanVocabulary = "ActiveMode";

}  // namespace

// Chooses the editor by tab first and by row label second. A row that is not editable gets none,
// and its list buttons are not updated either.
ui::Control* InfoDiagramType::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  if (!IsRowEditable(label)) return nullptr;
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  if (key == labels.Rules()) {
    // The editor is kept in a variable so that the buttons are updated even when the cell has no
    // editor.
    ui::Control* editor = SetRuleEditor(rowSel);
    UpdateListButtons();
    return editor;
  }
  if (key == labels.LayoutTask()) {
    ui::Control* editor = SetLayoutTaskEditor(rowSel);
    UpdateListButtons();
    return editor;
  }
  // The same label names a tab and a property row; the tab was handled above, so here it is the
  // row with the default layout task.
  if (label == labels.LayoutTask()) return SetDefaultLayoutEditor();
  return cm.SetEdtControl(rowSel);
}

// On the Rules tab the answer is the list for every row from 1 on, whatever the column; other tabs
// ask the controller.
ui::Control* InfoDiagramType::GetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (SelectedTabKey() == Labels().Rules()) return rowSel >= 1 ? cm.cmbList() : nullptr;
  return cm.GetEdtControl(rowSel);
}

void InfoDiagramType::PlaceEditButton() {
  ControlManager& cm = Cm();
  panels::Present(cm.BtnExt()).SetToolTipText(Labels().Edit());
  cm.MoveBtnExt();
}

// Column 1 chooses the rule type and column 3 a Boolean, both in the shared list. The other
// columns have no list and offer at most the edit button.
ui::Control* InfoDiagramType::SetRuleEditor(int32_t row) {
  if (row < 1) return nullptr;
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // A row whose type cell is still empty has no rule to edit, so it gets no edit button.
  const bool named = !grid.TextMatrix(row, 1).empty();
  switch (grid.ColSel()) {
    case 1: {
      ui::ComboBox& list = panels::Present(cm.cmbList());
      PlexisUtil::InitCmbRuleType(list, m_DiagramType.Get());
      // Hidden first, so that a button left from another row does not stay beside a row without a
      // type.
      panels::Present(cm.BtnExt()).SetVisible(false);
      if (named) PlaceEditButton();
      cm.MoveCmbList();
      return &list;
    }
    case 3: {
      ui::ComboBox& list = panels::Present(cm.cmbList());
      VexloUtils::FillEffectCombo(kBooleanVocabulary, list, false);
      cm.MoveCmbList();
      return &list;
    }
    default:
      if (named) PlaceEditButton();
      return nullptr;
  }
}

ui::Control* InfoDiagramType::SetLayoutTaskEditor(int32_t row) {
  if (row < 1) return nullptr;
  ControlManager& cm = Cm();
  const int32_t col = panels::Present(cm.Grid()).ColSel();
  ui::ComboBox& list = panels::Present(cm.cmbList());
  // Handled before the algorithm is created, so this Boolean can be edited even when the task's
  // component cannot be used.
  if (col == 2) {
    VexloUtils::FillEffectCombo(kBooleanVocabulary, list, false);
    cm.MoveCmbList();
    return &list;
  }
  if (col != 1 && col != 3) return nullptr;

  // Grid rows and tasks share their numbering: row 1 is the first task, the heading row having
  // been turned away above.
  auto tasks = PlexisUtil::GetAlgos(m_DiagramType.Get());
  auto task = ListEntryAt<BuilderAlgoProxy>(panels::Present(tasks.Get()), row);
  IVxProject& project = panels::Present(cm.VxProject().Get());
  // A component that cannot be used is treated as one without parameters.
  auto algorithm = panels::NewProjectLayoutAlgorithm(task->AlgoCLSID(), &project);
  if (!algorithm) return nullptr;
  com::ComPtr<IVxAlgorithmParameters> parameters;
  // The result is not tested here because an algorithm without this interface leaves the pointer
  // null, which the next line treats as having no parameters.
  algorithm->QueryInterface(IVxAlgorithmParameters::kIid, parameters.ReleaseAndGetVoidAddress());
  if (!parameters) return nullptr;
  com::ComPtr<IVxNamedItemList> names;
  com::ThrowIfFailed(parameters->ParameterNames(names.ReleaseAndGetAddressOf()));
  if (!names) return nullptr;

  ui::Control* editor = nullptr;
  // Column 3 gets the Boolean list and perhaps the button; column 1 gets the button alone, so null
  // is returned although something was placed.
  if (col == 3) {
    VexloUtils::FillEffectCombo(kBooleanVocabulary, list, false);
    cm.MoveCmbList();
    editor = &list;
  }
  if (panels::AlgorithmParametersEditable(project, *algorithm.Get())) PlaceEditButton();
  return editor;
}

// Offers the layout algorithms in the list, and the edit button only when the stored algorithm can
// be created and its parameters can be edited.
ui::Control* InfoDiagramType::SetDefaultLayoutEditor() {
  ControlManager& cm = Cm();
  ui::ComboBox& list = panels::Present(cm.cmbList());
  VexloUtilsExt::FillLayoutAlgorithmCombo(list, true);
  ui::CommandButton& button = panels::Present(cm.BtnExt());
  // Hidden before the tests, so that each way past them leaves the list without a stale button.
  button.SetVisible(false);
  // With no algorithm stored there is nothing to configure, and the list is shown alone.
  if (auto stored = PlexisUtil::GetAlgorithmCLSID(m_DiagramType.Get())) {
    IVxProject& project = panels::Present(cm.VxProject().Get());
    auto algorithm = panels::NewProjectLayoutAlgorithm(panels::ClassIdTextOf(*stored), &project);
    // The button keeps the tool tip it had.
    if (algorithm && panels::AlgorithmParametersEditable(project, *algorithm.Get()))
      cm.MoveBtnExt();
  }
  cm.MoveCmbList();
  return &list;
}

}  // namespace designer
