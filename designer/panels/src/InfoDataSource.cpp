/*
 * Shows one data source of the project in a two-column grid of labels and values, and opens the
 * dialog that edits it. Init stores the container and the data source and builds the single
 * General tab; Display then reads the data source's properties and fills the grid. Edit looks a
 * data source up by name, runs the dialog modally and, unless it was cancelled, looks it up again
 * and redraws. The methods share m_dataSource, which may be null, and reach the controls through
 * the container, so Init has to come first.
 */
#include "panels/InfoDataSource.h"

#include <memory>
#include <vector>

#include "PanelCalls.h"
#include "PanelTabs.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "editors/frmVXDataSource.h"
#include "foundation/FreshInstance.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"
#include "ui/Node.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

// The project's data source of that name; null when none bears it (so for "").
com::ComPtr<IVxDataSource> ProjectDataSourceNamed(IVxProject& project, const std::string& name) {
  com::ComPtr<IVxDataSource> dataSource;
  com::ThrowIfFailed(project.GetDataSource(com::Bstr(name), dataSource.ReleaseAndGetAddressOf()));
  return dataSource;
}

}  // namespace

// The container is kept as a plain pointer and is not owned, so it must outlive the panel's use of
// it.
void InfoDataSource::Init(IContainer& container, com::ComPtr<IVxDataSource> dataSource) {
  m_container = &container;
  m_dataSource = std::move(dataSource);
  InitTab(panels::SelectedTabKey(Cm()));
}

// The key is ignored: with one tab there is nothing to choose, and General is selected whatever
// was shown before.
void InfoDataSource::InitTab(const std::string&) {
  ControlManager& cm = Cm();
  const VXConst& labels = panels::Present(cm.Dictionary().get());
  ui::TabStrip& tabStrip = panels::Present(cm.TabStrip());
  tabStrip.TabList().Clear();
  const std::string general = labels.General();
  tabStrip.TabList().Add(1, general, general);
  if (ui::CommandButton* edit = m_container->BtnEdit()) {
    edit->SetVisible(true);
    edit->SetCaption(labels.Edit());
  }
  tabStrip.SelectIndex(1);
}

void InfoDataSource::Display() {
  // Without a data source the grid keeps what it showed, since nothing has been hidden or reset
  // yet.
  if (!m_dataSource) return;
  ControlManager& cm = Cm();
  cm.HideInformation();
  cm.ResetGrid(false, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = panels::Present(cm.Dictionary().get());
  IVxDataSource& dataSource = *m_dataSource.Get();

  LONG parameterSupport = 0;
  com::ThrowIfFailed(dataSource.ParameterSupport(&parameterSupport));
  VARIANT_BOOL autoOpen = VARIANT_FALSE;
  com::ThrowIfFailed(dataSource.AutoOpen(&autoOpen));
  const auto yesNo = [&](bool yes) { return yes ? labels.Yes() : labels.No(); };

  struct Shown {
    std::string label;
    std::string value;
  };
  std::vector<Shown> rows = {
      {labels.Name(), panels::NameOf(dataSource)},
      {labels.TType(), panels::TextOf(dataSource, &IVxDataSource::KindName)},
  };
  // A data source that cannot tell shows no Parameter row.
  if (parameterSupport == kVxParameterSupportYes || parameterSupport == kVxParameterSupportNo)
    rows.push_back({labels.Parameter(), yesNo(parameterSupport == kVxParameterSupportYes)});
  // Anything other than VARIANT_FALSE counts as Yes, so the test does not depend on the exact
  // value used for true.
  rows.push_back({labels.SavedByFramework(), yesNo(autoOpen != VARIANT_FALSE)});

  // The labels go in first because the second pass finds each row by its label. There are four
  // rows when the data source tells its parameter support and three when it does not, which moves
  // the last row from index 3 to index 2.
  int32_t rowCount = 0;
  for (const Shown& row : rows) grid.SetTextMatrix(rowCount++, 0, row.label);
  grid.SetRows(rowCount);
  grid.SetCol(1);
  for (const Shown& row : rows) {
    // A label the controller does not find gives a negative row, and its value is left out.
    if (const int32_t found = cm.GetRow(row.label); found >= 0)
      grid.SetTextMatrix(found, 1, row.value);
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
}

void InfoDataSource::Edit(const std::string& name, bool selectInTree) {
  // Held as a shared pointer for the whole call, so the controller stays alive while the modal
  // dialog runs.
  const std::shared_ptr<ControlManager> manager = panels::Present(m_container).CtrlManager();
  ControlManager& cm = panels::Present(manager.get());
  IVxProject* project = cm.VxProject().Get();
  // Without a project the method leaves before m_dataSource is changed.
  if (!project) return;
  m_dataSource = ProjectDataSourceNamed(*project, name);

  UsingFreshInstance<frmVXDataSource>([&](frmVXDataSource& dialog) {
    dialog.SetDataSource(m_dataSource);
    dialog.SetSelectInTree(selectInTree);
    dialog.SetControlManager(manager);
    dialog.Show(ui::vbModal, cm.CurrentForm());
    // After Cancel the panel keeps the data source looked up and shows what it showed.
    if (dialog.Canceled()) return;
    // Looked up by the name the dialog reports, which can differ from the one passed in. If no
    // data source has that name the member becomes null and Display returns at once.
    m_dataSource = ProjectDataSourceNamed(*project, dialog.DataSourceName());
    if (selectInTree) InitTab(panels::SelectedTabKey(cm));
    Display();
  });
}

// The text of the tree's current node serves as the data source's name, so the node has to be the
// data source's own.
void InfoDataSource::ClickOnEdit() {
  const ui::Node& current = panels::Present(ProjectEditor().CurrentNode());
  Edit(current.Text(), true);
}

ControlManager& InfoDataSource::Cm() const {
  return panels::ControllerOf(m_container);
}

}  // namespace designer
