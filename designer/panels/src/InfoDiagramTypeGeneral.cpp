// InfoDiagramType: the property rows of the General tab (and of the All tab, without sections).
#include <functional>
#include <string>

#include "PanelCalls.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/VXConst.h"
#include "panels/InfoDiagramType.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

// The name of a new component of the stored class, seen as `Component`; "" without a class,
// when the component cannot be created or is of another kind.
template <class Component>
std::string ComponentNameOf(const com::ComPtr<IClassIdentifier>& clsid) {
  if (!clsid) return "";
  com::ComPtr<Component> component;
  if (auto object = Utilitaires::CreateObjectFromClsid(panels::ClassIdTextOf(*clsid))) {
    object->QueryInterface(Component::kIid, component.ReleaseAndGetVoidAddress());
  }
  return component ? panels::NameOf(*component.Get()) : "";
}

// The identifier fields' names joined by "," without blanks.
std::string IdentifierFieldsText(IVxObjectType& objectType) {
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(objectType.IdentifierFields(fields.ReleaseAndGetAddressOf()));
  if (!fields) return "";
  std::string text;
  const LONG count = panels::CountOf(*fields.Get());
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(fields->Item(i, field.ReleaseAndGetAddressOf()));
    if (i > 1) text += ",";
    text += panels::NameOf(panels::Present(field.Get()));
  }
  return text;
}

}  // namespace

void InfoDiagramType::DisplayPropertyRows(bool allTab) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  IVxDiagramType& diagramType = *m_DiagramType.Get();

  int32_t rows = 0;
  // Sections are written without asking the policy, and only on the General tab.
  auto section = [&](const std::string& label) {
    if (allTab) return;
    grid.SetTextMatrix(rows, 0, label);
    cm.SetSectionRow(rows);
    ++rows;
  };
  auto row = [&](const std::string& label) {
    if (!IsRowVisible(label)) return;
    grid.SetTextMatrix(rows, 0, label);
    ++rows;
  };
  section(labels.General());
  row(labels.TypeName());
  row(labels.ParentDiagramType());
  row(labels.BuilderCLSID());
  section(labels.Data());
  row(labels.DataSource());
  row(labels.Query());
  row(labels.ID());
  section(labels.Representation());
  row(labels.LayoutTask());

  grid.SetRows(rows);
  {
    ControlManager::QuietCells quiet(cm);
    grid.SetCol(1);
  }

  // Each value is read only when its row is there.
  auto fill = [&](const std::string& label, const std::function<std::string()>& value) {
    const int32_t found = cm.GetRow(label);
    if (found >= 0) grid.SetTextMatrix(found, 1, value());
  };
  fill(labels.TypeName(), [&] { return panels::NameOf(diagramType); });
  fill(labels.ParentDiagramType(), [&] {
    com::ComPtr<IVxDiagramType> parent;
    com::ThrowIfFailed(diagramType.Parent(parent.ReleaseAndGetAddressOf()));
    return parent ? panels::NameOf(*parent.Get()) : std::string();
  });
  fill(labels.DataSource(), [&] {
    com::ComPtr<IVxDataSource> dataSource;
    com::ThrowIfFailed(diagramType.DataSource(dataSource.ReleaseAndGetAddressOf()));
    return dataSource ? panels::NameOf(*dataSource.Get()) : std::string();
  });
  fill(labels.Query(), [&] { return panels::TextOf(diagramType, &IVxObjectType::Query); });
  fill(labels.ID(), [&] { return IdentifierFieldsText(diagramType); });
  fill(labels.LayoutTask(), [&] {
    return ComponentNameOf<IVxLayoutAlgorithm>(PlexisUtil::GetAlgorithmCLSID(&diagramType));
  });
  fill(labels.BuilderCLSID(),
       [&] { return ComponentNameOf<IVxBuilder>(PlexisUtil::GetBuilderCLSID(&diagramType)); });

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
}

}  // namespace designer
