// InfoProperty: the host's Add Filter and Delete Filter buttons.
#include <string>

#include "PanelCalls.h"
#include "dialogs/frmVXAdd.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoProperty.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"

namespace designer {

void InfoProperty::ClickOnAdd() {
  auto& dialog = ui::App().DefaultInstance<frmVXAdd>();
  dialog.SetContainer(m_container);
  const LONG kind = PropertyKind();
  if (kind == kVxDiscreteProperty) {
    dialog.SetAddFilterType(1);
  } else if (kind == kVxBoundedProperty) {
    dialog.SetAddFilterType(0);
  }
  dialog.SetCurrentObject(this);
  dialog.SetPropertyAdd(m_property);
  dialog.Show(ui::vbModal, Cm().CurrentForm());
  ui::App().DiscardDefaultInstance<frmVXAdd>();

  // The dialog tells nothing: rebuild whether or not a filter came.
  panels::Present(m_container).Refresh(std::string());
  InitTab(Labels().Filters());
}

void InfoProperty::ClickOnDelete() {
  // The Filters tab lists the filters in order under its header row: the row is the position.
  const int32_t position = panels::Present(Cm().Grid()).RowSel();
  IVxProperty& property = panels::Present(m_property.Get());
  const LONG kind = PropertyKind();
  if (kind == kVxBoundedProperty) {
    com::ThrowIfFailed(panels::ViewedAs<IVxBoundedProperty>(property)->RemoveFilter(position));
  } else if (kind == kVxDiscreteProperty) {
    com::ThrowIfFailed(panels::ViewedAs<IVxDiscreteProperty>(property)->RemoveFilter(position));
  }
  m_selectedFilter = FilterCount(m_property.Get());
  if (m_selectedFilter > 0) {
    Display();
  } else {
    InitTab();
  }
  ShowPreview();
}

}  // namespace designer
