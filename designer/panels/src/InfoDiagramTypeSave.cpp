// InfoDiagramType: Save, writing a committed list choice back to the diagram type.
#include <exception>
#include <string>

#include "PanelCalls.h"
#include "com/PropertySet.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "panels/InfoDiagramType.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"

namespace designer {

namespace {

// The item data of the list's selected entry; fails when none is selected.
int32_t SelectedItemData(const ui::ComboBox& list) {
  return list.ItemData(list.ListIndex());
}

// A layout task flag as the dataset stores it: the 16-bit 1 or 0.
com::Variant LayoutTaskFlag(bool set) {
  return com::Variant(int16_t{set ? int16_t{1} : int16_t{0}});
}

}  // namespace

void InfoDiagramType::Save() {
  if (!m_DiagramType) return;
  try {
    SaveEdit();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15001, "InfoDiagramType.Save"));
  }
}

void InfoDiagramType::SaveEdit() {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  // The row is held in 16 bits, as the grid counts them.
  const int16_t row = static_cast<int16_t>(panels::Present(cm.Grid()).RowSel());
  if (row == cm.GetRow(labels.DataSource())) {
    SaveDataSource(row);
  } else if (row == cm.GetRow(labels.BuilderCLSID())) {
    SaveBuilder(row);
  } else if (row == cm.GetRow(labels.LayoutTask())) {
    SaveDefaultLayout(row);
  } else {
    const std::string key = SelectedTabKey();
    if (key == labels.Rules()) {
      SaveRule(row);
    } else if (key == labels.LayoutTask()) {
      SaveLayoutTask(row);
    }
  }
}

void InfoDiagramType::SaveDataSource(int32_t row) {
  ControlManager& cm = Cm();
  const std::string name = panels::Present(cm.cmbList()).Text();
  // The empty entry names none: the diagram type is left without data source.
  com::ComPtr<IVxDataSource> dataSource;
  com::ThrowIfFailed(panels::Present(cm.VxProject().Get())
                         .GetDataSource(name, dataSource.ReleaseAndGetAddressOf()));
  com::ThrowIfFailed(m_DiagramType->SetDataSource(dataSource.Get()));
  cm.Grid()->SetTextMatrix(row, 1, name);
}

void InfoDiagramType::SaveBuilder(int32_t row) {
  ControlManager& cm = Cm();
  const ui::ComboBox& list = panels::Present(cm.cmbList());
  cm.Grid()->SetTextMatrix(row, 1, list.Text());
  if (auto builder = PlexisUtil::GetBuilderByIndex(SelectedItemData(list))) {
    com::ComPtr<IClassIdentifier> clsid;
    com::ThrowIfFailed(builder->ClassID(clsid.ReleaseAndGetAddressOf()));
    // Exact comparison: a standard class identifier in other letter case is another builder.
    const std::string text = panels::ClassIdTextOf(panels::Present(clsid.Get()));
    if (text == PlexisUtil::kGeometricNetworkBuilder) {
      PlexisUtil::SetupDiagramTypeQuery(m_DiagramType.Get(), cm, false, true);
    } else if (text == PlexisUtil::kNetworkDatasetBuilder) {
      PlexisUtil::SetupDiagramTypeQuery(m_DiagramType.Get(), cm, true, true);
    } else {
      PlexisUtil::SetBuilderCLSID(m_DiagramType.Get(), clsid.Get());
    }
  }
  // The tabs follow the builder; no tab has the empty key, so General is shown.
  InitTab("");
  Display();
}

void InfoDiagramType::SaveDefaultLayout(int32_t row) {
  ControlManager& cm = Cm();
  const std::string name = panels::Present(cm.cmbList()).Text();
  // The empty entry matches no algorithm and clears the default.
  PlexisUtil::SetAlgorithmCLSID(m_DiagramType.Get(), PlexisUtil::AlgorithmNameToCLSID(name).Get());
  cm.Grid()->SetTextMatrix(row, 1, name);
}

void InfoDiagramType::SaveRule(int32_t row) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const ui::ComboBox& list = panels::Present(cm.cmbList());
  auto rules = PlexisUtil::GetRules(m_DiagramType.Get());
  auto rule = ListEntryAt<BuilderRuleProxy>(panels::Present(rules.Get()), row);
  switch (grid.ColSel()) {
    case 1: {
      const int32_t index = SelectedItemData(list);
      // The rule type shown again (Enter commits it too), or one that cannot be had, keeps
      // the rule and the settings edited on its pages.
      com::ComPtr<IVxBuilderRule> ruleType;
      if (list.Text() != grid.TextMatrix(row, 1)) ruleType = PlexisUtil::GetRuleTypeByIndex(index);
      grid.SetTextMatrix(row, 1, list.Text());
      if (ruleType) {
        rule->SetSchematicRule(ruleType.Get());
        com::ComPtr<com::PropertySet> settings;
        com::ThrowIfFailed(com::MakeObject(&settings));
        rule->SetPropertySet(settings.Get());
      }
      Display();
      ControlManager::QuietCells quiet(cm);
      grid.SetRow(row);
      break;
    }
    case 3:
      rule->SetIsActive(list.Text() == Labels().TTrue());
      grid.SetTextMatrix(row, 3, list.Text());
      break;
    default:
      break;
  }
  if (!grid.TextMatrix(row, 1).empty()) PlaceEditButton();
}

void InfoDiagramType::SaveLayoutTask(int32_t row) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const int32_t col = grid.ColSel();
  if (col != 2 && col != 3) return;
  auto tasks = PlexisUtil::GetAlgos(m_DiagramType.Get());
  auto task = ListEntryAt<BuilderAlgoProxy>(panels::Present(tasks.Get()), row);
  // The entry's own settings: the value stored changes the entry.
  IPropertySet& settings = panels::Present(task->PropertySet().Get());
  const std::string text = panels::Present(cm.cmbList()).Text();
  com::ThrowIfFailed(settings.SetValue(col == 2 ? "Enabled" : "Overridable",
                                       LayoutTaskFlag(text == Labels().TTrue())));
  grid.SetTextMatrix(row, col, text);
}

}  // namespace designer
