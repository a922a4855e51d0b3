// InfoAttribute: the row button "..." with the dialog of each kind, and the host's Add and
// Delete buttons on the parameter rows of a function attribute.
#include <string>

#include "DataSourceListDialog.h"
#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "dialogs/PlexisUtilEditors.h"
#include "foundation/IVxObjApp.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoAttribute.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"

namespace designer {

void InfoAttribute::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  if (m_IsField) {
    PlexisUtil::EditIdentifier(m_Attribute.Get(), "", "", true, cm.CurrentForm());
  } else if (m_IsQuery) {
    if (label == labels.DataSource()) {
      panels::EditDataSourceOfList(*m_Container);
    } else if (label == labels.Query()) {
      PlexisUtil::EditQuery(m_Attribute.Get(), "", "", true, cm.CurrentForm());
    }
  } else if (m_IsPropertySet && !m_IsPointList) {
    EditPropertySet();
  }
  panels::Present(m_Container).Refresh("");
}

void InfoAttribute::EditPropertySet() {
  com::ComPtr<IVxQueryEditor> editor;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryEditor, &editor));
  VARIANT_BOOL changed = VARIANT_FALSE;
  com::ThrowIfFailed(editor->EditPropertySetAttribute(0, m_Attribute.Get(), &changed));
  editor.Reset();
  // A cancelled edit never clears a change made before it.
  IVxObjApp& vxo = panels::Present(Cm().VxVxo().get());
  if (!vxo.Modified()) vxo.SetModified(changed == VARIANT_TRUE);
  Display();
}

void InfoAttribute::ClickOnAdd() {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const int32_t added = grid.Rows();
  grid.SetRows(added + 1);
  // Current, on column 0, formatted as a value row.
  cm.SetNormalRow(added);
  int32_t first = cm.GetRow(labels.ParameterName() + "1");
  if (first < 0) first = added;
  grid.SetTextMatrix(added, 0, labels.ParameterName() + std::to_string(grid.Rows() - first));
}

void InfoAttribute::ClickOnDelete() {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  grid.SetTextMatrix(grid.Row(), 1, "");
  panels::Present(cm.CmbEdit()).SetText("");
  // Save takes the emptied row as committed: a parameter drops out, any other row is stored
  // empty.
  Save();
  Display();
}

}  // namespace designer
