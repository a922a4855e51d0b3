// InfoDiagramType: the panel's face to its host: Init, the tabs, the row policy, the common start
// of Display and the list buttons.
#include "panels/InfoDiagramType.h"

#include <exception>
#include <utility>

#include "PanelCalls.h"
#include "com/ErrorInfo.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "ui/CommandButton.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"

namespace designer {

// SelectedTabKey is read before InitTab clears the tabs, so the tab that was open is selected
// again for the new diagram type if it is still offered.
void InfoDiagramType::Init(IContainer& host, com::ComPtr<IVxDiagramType> diagramType) {
  m_Container = &host;
  m_DiagramType = std::move(diagramType);
  InitTab(SelectedTabKey());
}

ControlManager& InfoDiagramType::Cm() const {
  return panels::Present(panels::Present(m_Container).CtrlManager().get());
}

const VXConst& InfoDiagramType::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

// Returns a copy of the key, which therefore outlives the tab it came from; with no tab selected
// it is empty.
std::string InfoDiagramType::SelectedTabKey() const {
  const ui::Tab* selected = panels::Present(Cm().TabStrip()).SelectedItem();
  return selected ? selected->Key() : std::string();
}

bool InfoDiagramType::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

// Query, DataSource and ID are locked while the grid has a builder row and the builder is one of
// the two named below. Other labels, and other builders, are decided by the controller's own
// policy.
bool InfoDiagramType::IsRowEditable(const std::string& label) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  if (cm.GetRow(labels.BuilderCLSID()) >= 0) {
    // A diagram type without a builder falls through to the controller.
    if (auto builder = PlexisUtil::GetBuilderCLSID(m_DiagramType.Get())) {
      const std::string clsid = panels::ClassIdTextOf(*builder);
      const bool setsUpItsData = clsid == PlexisUtil::kNetworkDatasetBuilder ||
                                 clsid == PlexisUtil::kGeometricNetworkBuilder;
      if (setsUpItsData &&
          (label == labels.Query() || label == labels.DataSource() || label == labels.ID()))
        return false;
    }
  }
  return cm.IsEditable(InfoName(), label);
}

// Rebuilds the tabs for the current diagram type. The strip and the list view are emptied before
// the null test, so that nothing of a previous object stays when there is no diagram type.
void InfoDiagramType::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  ui::TabStrip& tabStrip = panels::Present(cm.TabStrip());
  tabStrip.TabList().Clear();
  if (ui::ListView* listView = cm.ListView()) {
    listView->Items().Clear();
    listView->Columns().Clear();
  }
  if (!m_DiagramType) return;

  const VXConst& labels = Labels();
  // Counts only the tabs added, which keeps the indexes consecutive: if Rules is hidden, General
  // is 1 and All is 2.
  int32_t index = 0;
  for (const std::string& label : {labels.General(), labels.Rules(), labels.All(),
                                   labels.AssociatedObjectTypes(), labels.LayoutTask()}) {
    if (IsRowVisible(label)) tabStrip.TabList().Add(++index, label, label);
  }
  // A key no tab has (another panel's tab) selects the first tab.
  try {
    tabStrip.SelectKey(keyString);
  } catch (const std::exception&) {
    // Selecting the first tab can fail too, for instance when no row policy let a tab in; the
    // strip is then left without a selection.
    try {
      tabStrip.SelectIndex(1);
    } catch (const std::exception&) {
    }
  }
  // Clears the COM error object of this thread, so that a selection failure handled above is not
  // reported later as the cause of another error.
  SetErrorInfo(0, nullptr);
}

// Failures end here in a message box and do not reach the host.
void InfoDiagramType::Display() {
  try {
    DisplayPane();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, "InfoDiagramType.Display");
  }
}

// Starts by hiding the controls that tabs and other panels share, so an early return leaves none
// of them over the pane. The grid is reset before a tab's method fills it.
void InfoDiagramType::DisplayPane() {
  ControlManager& cm = Cm();
  IContainer& host = panels::Present(m_Container);
  cm.HideInformation();
  if (ui::PictureBox* preview = cm.PicturePreview()) preview->SetVisible(false);
  if (ui::Frame* frame = cm.Frame()) frame->SetVisible(false);
  for (ui::CommandButton* button :
       {host.BtnAdd(), host.BtnDelete(), host.BtnUp(), host.BtnDown()}) {
    if (button) button->SetVisible(false);
  }
  if (!m_DiagramType) return;

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool allTab = key == labels.All();
  cm.ResetGrid(allTab, 2, 1, 0);
  if (key == labels.AssociatedObjectTypes()) {
    // A false result means there is nothing to lay out, so the resize is skipped.
    if (!DisplayAssociatedElementTypes()) return;
  } else if (key == labels.General() || allTab) {
    DisplayPropertyRows(allTab);
  } else if (key == labels.Rules()) {
    DisplayRules();
  } else if (key == labels.LayoutTask()) {
    DisplayLayoutTasks();
  } else {
    return;
  }
  host.Resize();
}

// Sets the buttons from the selected row and the number of entries in the list. Entries start at
// row 1, so row 0 enables neither removing nor moving.
void InfoDiagramType::UpdateListButtons() {
  IContainer& host = panels::Present(m_Container);
  const VXConst& labels = Labels();
  const int32_t selected = panels::Present(Cm().Grid()).RowSel();
  const std::string key = SelectedTabKey();
  LONG count = 0;
  if (key == labels.Rules()) {
    count = panels::CountOf(panels::Present(PlexisUtil::GetRules(m_DiagramType.Get()).Get()));
    if (ui::CommandButton* add = host.BtnAdd()) {
      // Adding makes sense only when the diagram type has at least one rule type to offer.
      add->SetEnabled(!PlexisUtil::GetRuleTypes(m_DiagramType.Get()).empty());
      add->SetVisible(true);
    }
    if (ui::CommandButton* remove = host.BtnDelete()) {
      remove->SetEnabled(selected >= 1 && selected <= count);
      remove->SetVisible(true);
    }
  } else if (key == labels.LayoutTask()) {
    count = panels::CountOf(panels::Present(PlexisUtil::GetAlgos(m_DiagramType.Get()).Get()));
    // Layout tasks can be reordered on this tab but not added or removed.
    if (ui::CommandButton* add = host.BtnAdd()) add->SetVisible(false);
    if (ui::CommandButton* remove = host.BtnDelete()) remove->SetVisible(false);
  } else {
    return;
  }
  // An entry moves up from row 2 on and down from any row but the last. With three entries, row 1
  // can only go down, row 2 both ways and row 3 only up; with a single entry both buttons are
  // disabled.
  if (ui::CommandButton* up = host.BtnUp()) {
    up->SetEnabled(selected >= 2 && selected <= count);
    up->SetVisible(true);
  }
  if (ui::CommandButton* down = host.BtnDown()) {
    down->SetEnabled(selected >= 1 && selected < count);
    down->SetVisible(true);
  }
}

}  // namespace designer
